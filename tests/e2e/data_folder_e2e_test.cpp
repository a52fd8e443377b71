// A program that cannot find its data folder at all: copied away from it, or
// pointed by its variable at a folder that is not there. The error's first
// line stays as scripts read it; the second says where the data folder was
// looked for and which variable names it.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using e2e::App;

struct Reader {
    const char* program;
    const char* variable;
    const char* first_file;  // the first file it loads
};

std::ostream& operator<<(std::ostream& out, const Reader& r) { return out << r.program; }

class DataFolderNotFound : public ::testing::TestWithParam<Reader> {
protected:
    std::string first_line(const std::string& folder) const {
        return std::string(GetParam().program) + ": cannot load texture \"" + folder + GetParam().first_file +
               "\": no such file\n";
    }
    std::string installed() const { return std::string("../share/opengl-scenes/") + GetParam().program + "/"; }
};

TEST_P(DataFolderNotFound, CopiedAloneNamesBothFoldersAndTheVariable) {
    const Reader& r = GetParam();
    e2e::LoneCopy lone(r.program);
    // An empty value counts as unset, whatever the test's own environment holds.
    App app(lone.executable(), {}, "", {std::string(r.variable) + "="});
    EXPECT_EQ(app.wait_exit(), 1);
    EXPECT_EQ(app.err(), first_line(lone.folder()) + r.program + ": data folders tried: " + lone.folder() + ", " +
                             lone.folder() + installed() + "; " + r.variable + " names another\n");
}

TEST_P(DataFolderNotFound, VariableNamingNoFolderSaysSoAndWhereItWouldLookUnset) {
    const Reader& r = GetParam();
    e2e::LoneCopy scratch(r.program);
    const std::string nowhere = scratch.folder() + "nowhere/";
    App app(r.program, {}, "", {std::string(r.variable) + "=" + nowhere});
    EXPECT_EQ(app.wait_exit(), 1);
    EXPECT_EQ(app.err(), first_line(nowhere) + r.program + ": data folder tried: " + nowhere + " (named by " +
                             r.variable + "), not a folder; unset, the program looks beside itself, then in " +
                             installed() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Readers, DataFolderNotFound,
                         ::testing::Values(Reader{"building_tour", "BUILDING_TOUR_DATA_DIR", "texture/image.bmp"},
                                           Reader{"castle_world", "CASTLE_WORLD_DATA_DIR", "grass.bmp"},
                                           Reader{"gymnast", "GYMNAST_DATA_DIR", "images/fundo.bmp"}),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.program); });

}  // namespace
