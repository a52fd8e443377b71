#pragma once
// Every program's key table as its --help prints it, for the tests of the
// help printer and of the built programs' --help. Needs the repository's
// root on the include path.

#include <vector>

#include "command_line.h"

namespace scenes_tests {

struct Program {
    const char* name;
    std::vector<scenes::HelpRow> rows;
};

inline const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"building_tour", {
#include "building_tour/building_tour.keys"
                          }},
        {"castle_world", {
#include "castle_world/castle_world.keys"
                         }},
        {"gymnast", {
#include "gymnast/gymnast.keys"
                    }},
        {"snow_room", {
#include "snow_room/snow_room.keys"
                      }},
        {"bezier_lights", {
#include "demos/bezier_lights.keys"
                          }},
        {"glew_probe", {
#include "demos/glew_probe.keys"
                       }},
    };
    return all;
}

}  // namespace scenes_tests
