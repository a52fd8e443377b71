/*
 * Reads a BMP through the data folder lookup, builds its mipmaps into a newly generated texture
 * name and sets linear filters. Every failure goes through refuse_texture, which prints and exits,
 * so a caller never gets a return after a failure. The caller chooses whether the rows go to the
 * builder as the reader holds them or repacked without padding.
 */
#include "bmp_texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "data_dir.h"
#include "file_reader.h"

namespace {

bool explain_missing = false;

// One line "PROGRAM: cannot load texture "FILE": REASON", perhaps a second
// "PROGRAM: NOTE", then exit status 1.
[[noreturn]] void refuse_texture(const char* file, const std::string& reason, const std::string& note = "") {
    std::fprintf(stderr, "%s: cannot load texture \"%s\": %s\n", program_invocation_short_name, file, reason.c_str());
    if (!note.empty()) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, note.c_str());
    std::exit(1);
}

// The reader's rows without their padding.
std::vector<unsigned char> packed_rows(const BmpImage& image) {
    // For a width of 5, each packed row is 15 bytes and the buffer holds 15 * height, with no
    // bytes between rows.
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
    std::vector<unsigned char> pixels(row_bytes * static_cast<std::size_t>(image.height));
    for (int32_t y = 0; y < image.height; ++y) std::memcpy(&pixels[y * row_bytes], image.row(y), row_bytes);
    return pixels;
}

void build_texture_mipmaps(const char* file, int width, int height, const unsigned char* pixels) {
    // Past this limit the mipmap builder would upload an empty texture and
    // the surface would show black without a word.
    GLint max_side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    // If the query gives a side limit of 0, the check is skipped and the decision is left to the
    // mipmap builder.
    if (max_side > 0 && (width > max_side || height > max_side))
        refuse_texture(file, "image too large for this OpenGL (" + std::to_string(width) + "x" +
                                 std::to_string(height) + ", at most " + std::to_string(max_side) + " a side)");

    // gluBuild2DMipmaps answers 0 on success and otherwise an error code, which gluErrorString
    // turns into text.
    const GLint built = gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    if (built != 0)
        refuse_texture(file, std::string("cannot upload image: ") +
                                 reinterpret_cast<const char*>(gluErrorString(static_cast<GLenum>(built))));
}

}  // namespace

void load_bmp_texture(unsigned int* name, const char* file, BmpRows rows) {
    const std::string path = data_path(file);
    BmpResult result = bmp_read_file(path.c_str());
    if (!result.image) {
        // The note names the data folders searched, so it is added only for relative names, which
        // went through that search, and only when the file was absent rather than unreadable.
        const bool looked_up = explain_missing && file[0] != '/' && result.error == kNoSuchFile;
        refuse_texture(path.c_str(), result.error,
                       looked_up ? data_dir::missing_file_note(data_dir::this_program()) : "");
    }
    const BmpImage& image = *result.image;

    std::vector<unsigned char> packed;
    if (rows == BmpRows::packed) {
        try {
            // A bad_alloc from the copy is turned into the same one-line refusal as any other
            // failure.
            packed = packed_rows(image);
        } catch (const std::bad_alloc&) {
            refuse_texture(path.c_str(), "out of memory");
        }
    }

    glGenTextures(1, name);
    glBindTexture(GL_TEXTURE_2D, *name);
    build_texture_mipmaps(path.c_str(), image.width, image.height,
                          rows == BmpRows::packed ? packed.data() : image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The image is released when result goes out of scope.
}

void explain_missing_data() { explain_missing = true; }

void BMP_Texture(unsigned int* table, char* file, int slot) {
    if (file == nullptr) return;
    load_bmp_texture(&table[slot], file, BmpRows::padded);
}
