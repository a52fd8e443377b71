/*
 * Builds the ground as 10-unit tiles grouped into chunks. Moat rows are lowered to kMoatDepth and
 * textured as water, and earth banks close the drop at both moat edges. Each chunk draws its quads
 * through the pen, then declares merged strips and the banks as solid for occlusion. The sky is a
 * textured sphere around the scene.
 */
#include "landscape.h"

#include "textures.h"

namespace castle_world {

namespace {

constexpr float kTile = 10;
constexpr double kSkyRadius = 1300;
constexpr int kSkySlices = 100;

bool in_moat(int j) { return j >= kMoatFirstRow && j <= kMoatLastRow; }

void tile(Quads& q, int i, int j) {
    const float x0 = kTile * i, x1 = x0 + kTile;
    const float z0 = kTile * j, z1 = z0 + kTile;
    const bool water = in_moat(j);
    const float y = water ? kMoatDepth : 0;
    q.texture(water ? slot::water : slot::grass);
    // This corner order makes s grow with z and t with x, unlike face_y.
    q.quad({x0, y, z0, 0, 0}, {x0, y, z1, 1, 0}, {x1, y, z1, 1, 1}, {x1, y, z0, 0, 1});
}

}  // namespace

void chao_chunk(Pen& pen, int ci, int cj) {
    const int i0 = ci * kChunkTiles, j0 = cj * kChunkTiles;
    Quads q(slot::grass);
    for (int i = i0; i < i0 + kChunkTiles; ++i)
        for (int j = j0; j < j0 + kChunkTiles; ++j) tile(q, i, j);

    q.texture(slot::earth);
    for (int j = j0; j < j0 + kChunkTiles; ++j) {
        const bool near_edge = j == kMoatFirstRow, far_edge = j == kMoatLastRow;
        if (!near_edge && !far_edge) continue;
        // The near bank stands on the first moat row's low-z edge and the far bank on the last
        // row's high-z edge, each spanning kMoatDepth up to 0.
        const float z = near_edge ? kTile * j : kTile * (j + 1);
        for (int i = i0; i < i0 + kChunkTiles; ++i) q.face_z(kTile * i, kMoatDepth, kTile * (i + 1), 0, z);
    }
    pen.draw(q);

    // The chunk's rows at one height each, and the moat's banks.
    Quads solid(slot::grass);
    const float x0 = kTile * i0, x1 = kTile * (i0 + kChunkTiles);
    // Runs of rows at one height become one strip; land rows 0–2, moat 3–4 and land 5–7 would give
    // three strips.
    for (int j = j0; j < j0 + kChunkTiles;) {
        int end = j + 1;
        while (end < j0 + kChunkTiles && in_moat(end) == in_moat(j)) ++end;
        solid.face_y(x0, kTile * j, x1, kTile * end, in_moat(j) ? kMoatDepth : 0);
        j = end;
    }
    // The banks are picked back out of q by their earth slot.
    for (const Quads::Textured& bank : q.all())
        if (bank.slot == slot::earth) solid.quad(bank.corners[0], bank.corners[1], bank.corners[2], bank.corners[3]);
    pen.solid(solid);
}

void chao(Pen& pen) {
    for (int ci = 0; ci < kChunks; ++ci)
        for (int cj = 0; cj < kChunks; ++cj) chao_chunk(pen, ci, cj);
}

void ceu(Pen& pen) {
    // The bind comes first because the sphere shows whatever texture is bound.
    pen.bind(slot::sky);
    pen.sphere(kSkyRadius, kSkySlices, kSkySlices);
}

}  // namespace castle_world
