#pragma once
// The two shapes most objects are made of, placed by centre and size.

namespace snow_room {

struct Vec3 {
    float x, y, z;
};

// A box of the room or its furniture: its centre and its size.
struct Peca {
    Vec3 at, size;
};

// A unit cube scaled to size, centred at c.
void caixa(Vec3 c, Vec3 size);
void caixa(const Peca& p);
// A sphere of radius r centred at c.
void esfera(Vec3 c, double r, int slices = 20, int stacks = 20);

}  // namespace snow_room
