#pragma once
// Loads one BMP file into one mipmapped texture and records its name in a
// slot of the caller's texture table. Needs a current OpenGL context. A
// relative name is looked for in the program's data folder (data_dir.h).
//
// A file that cannot be read, or an image this OpenGL cannot take, ends the
// program with status 1 and one line on standard error naming the program,
// the file with its folder, and the reason (and at times a second line: see
// explain_missing_data).

void BMP_Texture(unsigned int* table, char* file, int slot);

// How the rows reach the mipmap builder: as the reader pads them, for the
// default GL_UNPACK_ALIGNMENT of 4, or packed tight, for a program that sets
// it to 1 (odd widths would otherwise upload sheared).
enum class BmpRows { padded, packed };

// The loading sequence itself, for a loader with a table and checks of its
// own: a new texture name into *name, bound, its mipmaps built and both
// filters linear. Errors as above.
void load_bmp_texture(unsigned int* name, const char* file, BmpRows rows);

// Called by a program that ships its images, before it loads them: an image
// of a relative name that is not there then gets a second line, the data
// folders looked in and the variable that names one (data_dir::missing_file_note),
// since the first names only the last folder tried. Scripts may read the
// first line, so it stays as it is.
void explain_missing_data();
