#pragma once
// The package's version, in one place: CMake reads it from here for the
// package, and each program's --version prints it.

namespace scenes {
constexpr const char* kPackageVersion = "1.0.0";
}  // namespace scenes
