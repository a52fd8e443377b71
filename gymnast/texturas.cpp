/*
 * Loads one BMP texture per slot into texture_id, taking file names from kArquivosTextura in slot
 * order.
 */
#include "texturas.h"

#include "bmp_texture.h"
#include "estado.h"

namespace gymnast {

void CarregaTextura(char* file, unsigned int slot) {
    // Slots at or past slot::count are ignored.
    if (slot >= slot::count) return;
    // init has set GL_UNPACK_ALIGNMENT to 1.
    load_bmp_texture(&texture_id[slot], file, BmpRows::packed);
}

void carregaTexturas() {
    explain_missing_data();
    for (unsigned int s = 0; s < slot::count; ++s) CarregaTextura(const_cast<char*>(kArquivosTextura[s]), s);
}

}  // namespace gymnast
