/*
 * Implements the fixed-function OpenGL state machine over a Backend. Vertices between begin and
 * end are moved to eye space at once and appended to one batch of a single primitive kind, which
 * flush hands to the backend whenever a state the draw reads changes, the kind changes, or the
 * frame ends. Display lists keep their vertices as static buffers in list space, interleaved with
 * recorded state calls, and run them later under the caller's model-view. Triangle batches are cut
 * at the near plane only when a corner comes close to the eye, and a run of quads is re-split
 * along 1-3 when any of it is clipped. Observers hear calls through notify, and hear a list's
 * calls again as it runs.
 */
#include "context.h"

#include <GL/gl.h>
#include <GL/source_lines.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "assembly.h"

// Written by the program's calls in the page build, read by notify().
const char* ff_source_file = nullptr;
// notify copies both into a top-level call and then clears only the file, so later calls get a
// null file until it is written again.
int ff_source_line = 0;

namespace ff {

namespace {

void copy4(float* dst, const float* src) { std::memcpy(dst, src, 4 * sizeof(float)); }
void set4(float* dst, float a, float b, float c, float d) { dst[0] = a, dst[1] = b, dst[2] = c, dst[3] = d; }

// GL_LIGHT0..GL_LIGHT7 map to 0..7; any other enum gives -1, which is how set_enabled and
// is_enabled tell lights from other switches.
int light_index(unsigned light) {
    const int i = int(light) - GL_LIGHT0;
    return i >= 0 && i < kMaxLights ? i : -1;
}

// The first three components of v.
template <class V>
void store3(float* dst, const V& v) { dst[0] = v.x, dst[1] = v.y, dst[2] = v.z; }

// The point a fraction t of the way from a to b, every attribute alike, as
// OpenGL's clipping interpolates in clip space (an affine image of eye space).
Vertex between(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    const auto mix = [t](const float* x, const float* y, float* out, int n) {
        for (int i = 0; i < n; ++i) out[i] = x[i] + t * (y[i] - x[i]);
    };
    mix(a.pos, b.pos, v.pos, 3);
    mix(a.normal, b.normal, v.normal, 3);
    mix(a.color, b.color, v.color, 4);
    mix(a.tex, b.tex, v.tex, 2);
    return v;
}

// How close to the eye's plane (clip w) a corner outside the near plane may
// come before the browser's rasterizer (SwiftShader) gets the triangle's depth
// wrong: measured, it failed up to 0.3, with near planes of 0.1 and 1 and
// triangles from 20 to 2,000 wide.
constexpr float kNearEye = 1;

// A triangle that crosses the near plane with a corner that close to the eye
// is cut at the near plane, as OpenGL clips, so that the device never sees
// that corner: after the gymnast's fall the floor's far corners lie just
// behind the eye, and the floor lost to the slab beneath it. Others stay
// whole, since a cut point is lit where it lies, not blended from the lit
// corners as OpenGL does, which shows along a long edge.
void clip_at_near_plane(const Mat4& projection, std::vector<Vertex>& v, std::vector<unsigned>& indices) {
    // z + w and w in clip space: the first is not negative inside the near plane.
    glm::vec4 plane, w;
    // Column c multiplies component c, so row 2 plus row 3 gives clip z + w for a point, and row 3
    // alone gives clip w.
    for (int c = 0; c < 4; ++c) plane[c] = projection[c][2] + projection[c][3], w[c] = projection[c][3];
    const auto at = [](const glm::vec4& row, const Vertex& x) {
        return glm::dot(row, glm::vec4(glm::make_vec3(x.pos), 1));
    };
    // Near the eye means outside the near plane with clip w within kNearEye of 0, just in front of
    // the eye or just behind it.
    const auto near_eye = [&](const Vertex& x) { return at(plane, x) < 0 && std::abs(at(w, x)) < kNearEye; };
    // Most batches have no such vertex and go to the device untouched, without copying indices.
    if (std::none_of(v.begin(), v.end(), near_eye)) return;
    std::vector<unsigned> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const unsigned corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const float d[3] = {at(plane, v[corner[0]]), at(plane, v[corner[1]]), at(plane, v[corner[2]])};
        // Counts the corners inside the near plane; 0 or 3 means no edge crosses it.
        const int in = (d[0] >= 0) + (d[1] >= 0) + (d[2] >= 0);
        // A crossing triangle is cut only when one of its own corners is near the eye; every other
        // triangle keeps its three corners.
        if (in == 0 || in == 3 || std::none_of(corner, corner + 3, [&](unsigned i) { return near_eye(v[i]); })) {
            kept.insert(kept.end(), corner, corner + 3);
            continue;
        }
        // The triangle's inside part, corners in order (3 or 4), as a fan.
        unsigned polygon[4];
        int n = 0;
        // Walking the edges in order keeps the winding: one inside corner gives a triangle with
        // two cut points, two inside corners give a quad.
        for (int k = 0; k < 3; ++k) {
            const int next = (k + 1) % 3;
            if (d[k] >= 0) polygon[n++] = corner[k];
            if ((d[k] >= 0) != (d[next] >= 0)) {
                // From the inside corner, so that the neighbour sharing this edge cuts it at the same point.
                const int a = d[k] >= 0 ? k : next, b = k + next - a;
                // The fraction is where z + w reaches 0 along the edge: with d 2 at the inside
                // corner and -1 outside, the cut lies 2/3 of the way out.
                v.push_back(between(v[corner[a]], v[corner[b]], d[a] / (d[a] - d[b])));
                polygon[n++] = unsigned(v.size() - 1);
            }
        }
        // A fan from the first corner: 3 corners give one triangle, 4 give two.
        for (int k = 1; k + 1 < n; ++k) kept.insert(kept.end(), {polygon[0], polygon[k], polygon[k + 1]});
    }
    // Cut points were appended to v, so the old indices stay valid; only the index list is
    // replaced.
    indices.swap(kept);
}

}  // namespace

bool Context::Texture::complete() const {
    if (levels < 1 || width < 1 || height < 1) return false;
    // A min filter without mipmaps needs level 0 alone; a mipmapping one needs one level per
    // halving of the longer side down to 1, so 256x64 needs 9.
    if (min_filter == GL_NEAREST || min_filter == GL_LINEAR) return true;
    int needed = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++needed;
    return levels >= needed;
}

Context::Context(Backend& backend) : backend_(backend), matrix_mode_(GL_MODELVIEW) {
    // OpenGL's defaults: black ambient, a directional light from +z, spot pointing down -z with no
    // cone, no attenuation; materials ambient 0.2 and diffuse 0.8.
    for (int i = 0; i < kMaxLights; ++i) {
        LightParams& l = lights_[i];
        set4(l.ambient, 0, 0, 0, 1);
        const float on = i == 0 ? 1.f : 0.f;  // only the first light is white by default
        set4(l.diffuse, on, on, on, 1);
        set4(l.specular, on, on, on, 1);
        set4(l.position, 0, 0, 1, 0);
        l.spot_direction[0] = l.spot_direction[1] = 0;
        l.spot_direction[2] = -1;
        l.spot_exponent = 0;
        l.spot_cos_cutoff = -1;
        l.attenuation[0] = 1;
        l.attenuation[1] = l.attenuation[2] = 0;
    }
    for (MaterialParams& m : material_) {
        set4(m.ambient, 0.2f, 0.2f, 0.2f, 1);
        set4(m.diffuse, 0.8f, 0.8f, 0.8f, 1);
        set4(m.specular, 0, 0, 0, 1);
        set4(m.emission, 0, 0, 0, 1);
        m.shininess = 0;
    }
    // delete_textures skips name 0, so bound() finds an entry for the default binding.
    textures_[0] = Texture{};
}

// ---- immediate mode

void Context::begin(unsigned mode) {
    // A nested begin raises GL_INVALID_OPERATION and a mode past GL_POLYGON raises
    // GL_INVALID_ENUM; either leaves the open primitive as it was.
    if (in_begin_ || mode > GL_POLYGON) return set_error(in_begin_ ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
    in_begin_ = true;
    begin_mode_ = mode;
    // vertex fills primitive_ in eye space, list_vertex fills list_primitive_ as given; both start
    // empty for each primitive.
    primitive_.clear();
    list_primitive_.clear();
}

void Context::end() {
    if (!in_begin_) return set_error(GL_INVALID_OPERATION);
    in_begin_ = false;
    if (compiling()) {
        // Lists split quads along 1-3, as the desktop does for what it keeps in a list; vertices
        // are copied out in order, so the list buffer draws them unindexed.
        const Decomposed d = decompose(begin_mode_, int(list_primitive_.size()), QuadSplit::diagonal_13);
        if (!d.order.empty()) {
            // Consecutive primitives of one kind share a chunk and so one buffer; a kind change,
            // or a state op recorded through close_chunk, starts a new one.
            if (chunk_open_ && compiled_.back().prim != d.prim) close_chunk();
            if (!chunk_open_) {
                compiled_.emplace_back();
                compiled_.back().prim = d.prim;
                chunk_open_ = true;
            }
            for (int i : d.order) compiled_.back().pending.push_back(list_primitive_[i]);
            // run_list tells observers the calls recorded up to here before it draws this chunk.
            compiled_.back().calls_end = compiled_calls_.size();
        }
        // GL_COMPILE stops here; GL_COMPILE_AND_EXECUTE also draws the primitive now.
        if (!executing()) return;
    }
    // A change of mode ends the run of quads, so only consecutive GL_QUADS primitives are re-split
    // together.
    if (begin_mode_ != quad_run_.mode) end_quad_run();
    quad_run_.mode = begin_mode_;
    const Decomposed d = decompose(begin_mode_, int(primitive_.size()));
    if (d.order.empty()) return;
    emit(d.prim, primitive_.data(), primitive_.size(), d.order);
    if (begin_mode_ != GL_QUADS) return;
    // The quads' six indices each were just appended; this keeps where each starts, for
    // end_quad_run.
    for (std::size_t i = batch_indices_.size() - d.order.size(); i < batch_indices_.size(); i += 6)
        quad_run_.quads.push_back(i);
    for (const Vertex& v : primitive_) {
        // One vertex outside clip z -w..w marks the whole run clipped, so every quad in it is
        // re-split along 1-3.
        const glm::vec4 clip = projection_.top() * glm::vec4(glm::make_vec3(v.pos), 1);
        if (clip.z < -clip.w || clip.z > clip.w) quad_run_.clipped = true;
    }
}

void Context::end_quad_run() {
    // Re-splits in place in batch_indices_, so it must run before flush clears them; flush calls
    // it first.
    if (quad_run_.clipped)
        for (std::size_t i : quad_run_.quads) resplit_quad(&batch_indices_[i]);
    quad_run_ = QuadRun{};
}

void Context::list_vertex(float x, float y, float z) {
    // Kept as given: the list's matrices and the caller's apply when it runs.
    Vertex v{{x, y, z}, {normal_[0], normal_[1], normal_[2]}, {color_[0], color_[1], color_[2], color_[3]},
             {tex_[0], tex_[1]}};
    list_primitive_.push_back(v);
}

void Context::vertex(float x, float y, float z) {
    if (compiling()) {
        if (in_begin_) list_vertex(x, y, z);
        if (!executing()) return;
    }
    Vertex v;
    // The position goes to eye space now, so a model-view change needs no flush.
    store3(v.pos, modelview_.top() * glm::vec4(x, y, z, 1));
    store3(v.normal, eye_normals() * glm::make_vec3(normal_));
    // GL_NORMALIZE and GL_RESCALE_NORMAL both rescale to unit length here; a zero normal stays
    // zero.
    if (normalize_) {
        const float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        if (len > 0)
            for (float& c : v.normal) c /= len;
    }
    copy4(v.color, color_);
    // An identity texture matrix skips the multiply; otherwise (s, t, 0, 1) goes through it and is
    // divided by the resulting q.
    if (texture_identity_) {
        v.tex[0] = tex_[0];
        v.tex[1] = tex_[1];
    } else {
        const glm::vec4 r = texture_matrix_.top() * glm::vec4(tex_[0], tex_[1], 0, 1);
        v.tex[0] = r[0] / r[3];
        v.tex[1] = r[1] / r[3];
    }
    if (in_begin_)
        primitive_.push_back(v);
}

void Context::draw_mesh(const Mesh& mesh) {
    // Replays the mesh as immediate-mode calls, so it compiles into a list or joins the batch like
    // any begin and end.
    const float saved_normal[3] = {normal_[0], normal_[1], normal_[2]};
    const float saved_tex[2] = {tex_[0], tex_[1]};
    begin(mesh.kind == Mesh::Kind::lines ? GL_LINES : GL_TRIANGLES);
    for (std::size_t i = 0; i < mesh.vertices(); ++i) {
        normal(mesh.normal[3 * i], mesh.normal[3 * i + 1], mesh.normal[3 * i + 2]);
        // A mesh without texture coordinates uses the current one for every vertex.
        if (!mesh.tex.empty()) tex_coord(mesh.tex[2 * i], mesh.tex[2 * i + 1]);
        vertex(mesh.pos[3 * i], mesh.pos[3 * i + 1], mesh.pos[3 * i + 2]);
    }
    end();
    // Vertex arrays leave the current normal and texture coordinate as they were.
    normal(saved_normal[0], saved_normal[1], saved_normal[2]);
    tex_coord(saved_tex[0], saved_tex[1]);
}

void Context::draw_shape(const Mesh& mesh) {
    // Inside a list or an open begin, the shape must take the immediate path.
    if (compiling() || in_begin_) return draw_mesh(mesh);
    // Cached by the Mesh's address: indices are built only the first time, so a mesh that changes
    // at the same address keeps its first cached form.
    Shape& shape = shapes_[&mesh];
    if (shape.indices.empty()) {
        // Shapes repeat each vertex in several triangles: keep one of each and index them.
        std::map<std::array<float, 8>, unsigned> seen;
        for (std::size_t i = 0; i < mesh.vertices(); ++i) {
            Vertex x{};
            std::copy(&mesh.pos[3 * i], &mesh.pos[3 * i] + 3, x.pos);
            std::copy(&mesh.normal[3 * i], &mesh.normal[3 * i] + 3, x.normal);
            std::fill(x.color, x.color + 4, 1.f);
            x.tex[0] = mesh.tex.empty() ? 0 : mesh.tex[2 * i];
            x.tex[1] = mesh.tex.empty() ? 0 : mesh.tex[2 * i + 1];
            // Colour is left out of the key because the current colour is applied when the shape
            // is drawn.
            const std::array<float, 8> key = {x.pos[0], x.pos[1], x.pos[2], x.normal[0],
                                              x.normal[1], x.normal[2], x.tex[0], x.tex[1]};
            auto [it, fresh] = seen.emplace(key, unsigned(shape.unique.size()));
            if (fresh) shape.unique.push_back(x);
            shape.indices.push_back(int(it->second));
        }
    }
    const Prim prim = mesh.kind == Mesh::Kind::lines ? Prim::lines : Prim::triangles;
    if (shape.unique.size() <= kSmallShape) {
        // Small shapes join the batch, moved here: a draw of their own costs more than their vertices.
        const float saved_normal[3] = {normal_[0], normal_[1], normal_[2]};
        const float saved_tex[2] = {tex_[0], tex_[1]};
        // in_begin_ is set directly so vertex() transforms and collects the unique vertices like
        // glVertex, without decomposing a mode; the cached indices then name them.
        primitive_.clear();
        in_begin_ = true;
        for (const Vertex& u : shape.unique) {
            normal(u.normal[0], u.normal[1], u.normal[2]);
            if (!mesh.tex.empty()) tex_coord(u.tex[0], u.tex[1]);
            vertex(u.pos[0], u.pos[1], u.pos[2]);
        }
        in_begin_ = false;
        emit(prim, primitive_.data(), primitive_.size(), shape.indices);
        normal(saved_normal[0], saved_normal[1], saved_normal[2]);
        tex_coord(saved_tex[0], saved_tex[1]);
        return;
    }
    if (!shape.buffer) {
        // Up to 65,535 unique vertices fit 16-bit indices and are shared; a larger shape is
        // expanded to one vertex per index and drawn unindexed.
        if (shape.unique.size() <= 0xFFFF) {
            const std::vector<unsigned short> indices(shape.indices.begin(), shape.indices.end());
            shape.buffer = backend_.create_indexed_buffer(shape.unique.data(), shape.unique.size(), indices.data(),
                                                          indices.size());
        } else {
            std::vector<Vertex> all;
            for (int i : shape.indices) all.push_back(shape.unique[i]);
            shape.buffer = backend_.create_buffer(all.data(), all.size());
        }
    }
    // The pending batch goes first, so drawing keeps the order of the calls.
    flush();
    if (prim == Prim::triangles) {
        // A buffer is never cut at the near plane, so each of its triangles counts as both sent
        // and drawn.
        triangles_sent_ += mesh.vertices() / 3;
        triangles_drawn_ += mesh.vertices() / 3;
    }
    // Texture coordinates stand in for every vertex only when the mesh has none; the colour is
    // always the current one.
    backend_.draw_buffer(prim, shape.buffer, mesh.vertices(), placed_params(), color_, mesh.tex.empty() ? tex_ : nullptr);
    ++draws_;
}

const glm::mat3& Context::eye_normals() {
    // Recomputed from the model-view's top only after matrix_changed marks it stale, so a run of
    // vertices pays for it once.
    if (normal_matrix_dirty_) {
        normal_matrix_ = normal_matrix(modelview_.top());
        normal_matrix_dirty_ = false;
    }
    return normal_matrix_;
}

DrawParams Context::placed_params() {
    DrawParams p = params();
    // A buffer's vertices are not in eye space, so it gets the current model-view and its normal
    // matrix; batches keep params()'s identities.
    p.modelview = modelview_.top();
    p.normal_matrix = eye_normals();
    return p;
}

void Context::emit(Prim prim, const Vertex* v, std::size_t n, const std::vector<int>& order) {
    // Different primitive kinds cannot share a draw, so the batch goes out first.
    if (prim != batch_prim_) flush();
    batch_prim_ = prim;
    if (prim == Prim::triangles) triangles_sent_ += order.size() / 3;
    // Each vertex goes once; the primitives name it by index (a quad: 4 vertices, 6 indices).
    const unsigned base = unsigned(batch_.size());
    batch_.insert(batch_.end(), v, v + n);
    // Indices are offset by the vertices already batched: a second quad after a first of four
    // vertices names 4..7.
    for (int i : order) batch_indices_.push_back(base + unsigned(i));
}

void Context::flush() {
    // Pending quad re-splits apply before the indices are drawn and cleared.
    end_quad_run();
    if (batch_.empty()) return;
    if (batch_prim_ == Prim::triangles) {
        // Counted after the cut, so a triangle cut into two counts twice as drawn.
        clip_at_near_plane(projection_.top(), batch_, batch_indices_);
        triangles_drawn_ += batch_indices_.size() / 3;
    }
    backend_.draw(batch_prim_, batch_.data(), batch_.size(), batch_indices_.data(), batch_indices_.size(), params());
    ++draws_;
    // Peaks over the frame, for present's release_peak.
    batch_peak_ = std::max(batch_peak_, batch_.size());
    batch_index_peak_ = std::max(batch_index_peak_, batch_indices_.size());
    batch_.clear();
    batch_indices_.clear();
}

void Context::present() {
    flush();
    backend_.present();
    // Capacity is trimmed only after the frame's last flush, to that frame's peak; peaks then
    // restart from 0.
    release_peak(batch_, batch_peak_);
    release_peak(batch_indices_, batch_index_peak_);
    batch_peak_ = batch_index_peak_ = 0;
}

void Context::finish() {
    flush();
    backend_.finish();
}

DrawParams Context::params() const {
    DrawParams p{};  // the lights not in use zeroed, so that equal states compare equal
    p.projection = projection_.top();
    p.lighting = lighting_;
    for (int i = 0; i < kMaxLights; ++i)
        if (light_on_[i]) p.lights[p.light_count++] = lights_[i];
    copy4(p.model_ambient, model_ambient_);
    p.local_viewer = local_viewer_;
    p.two_side = two_side_;
    p.material[0] = material_[0];
    p.material[1] = material_[1];
    if (color_material_on_) {
        switch (color_material_mode_) {
            case GL_AMBIENT: p.color_material = ColorMaterialMode::ambient; break;
            case GL_DIFFUSE: p.color_material = ColorMaterialMode::diffuse; break;
            case GL_SPECULAR: p.color_material = ColorMaterialMode::specular; break;
            case GL_EMISSION: p.color_material = ColorMaterialMode::emission; break;
            // Any other mode, GL_AMBIENT_AND_DIFFUSE among them, tracks ambient and diffuse
            // together.
            default: p.color_material = ColorMaterialMode::ambient_and_diffuse; break;
        }
        // Bit 1 front, bit 2 back, 3 both.
        p.color_material_faces = color_material_face_ == GL_FRONT ? 1 : color_material_face_ == GL_BACK ? 2 : 3;
    }
    p.normalize = normalize_;
    if (texture_2d_) {
        auto it = textures_.find(bound_texture_);
        // An incomplete texture switches texturing off, as in OpenGL.
        if (it != textures_.end() && it->second.complete()) p.texture = it->second.device;
    }
    p.tex_env = tex_env_;
    return p;
}

// ---- matrices

MatrixStack& Context::current() {
    // Any mode besides projection and texture selects the model-view; matrix_mode accepts only the
    // three.
    if (matrix_mode_ == GL_PROJECTION) return projection_;
    if (matrix_mode_ == GL_TEXTURE) return texture_matrix_;
    return modelview_;
}

void Context::matrix_changing() {
    end_quad_run();  // the desktop draws what it holds before any matrix changes
    // Batched vertices are already in eye space; only the projection is read at draw time.
    if (matrix_mode_ == GL_PROJECTION) flush();
}

void Context::matrix_changed() {
    // A model-view change only marks the normal matrix stale; a texture-matrix change rechecks
    // identity so vertex() can skip the multiply.
    if (matrix_mode_ == GL_MODELVIEW) normal_matrix_dirty_ = true;
    if (matrix_mode_ == GL_TEXTURE) texture_identity_ = texture_matrix_.top() == Mat4(1);
}

void Context::load_matrix(const Mat4& m) {
    matrix_changing();
    current().top() = m;
    matrix_changed();
}

void Context::matrix_mode(unsigned mode) {
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) return set_error(GL_INVALID_ENUM);
    matrix_mode_ = mode;
}

void Context::mult_matrix(const Mat4& m) {
    matrix_changing();
    current().top() *= m;
    matrix_changed();
}

void Context::push_matrix() {
    end_quad_run();
    if (!current().push()) set_error(GL_STACK_OVERFLOW);
}

void Context::pop_matrix() {
    matrix_changing();
    // An empty stack raises GL_STACK_UNDERFLOW and leaves the matrix and its flags as they were.
    if (!current().pop()) return set_error(GL_STACK_UNDERFLOW);
    matrix_changed();
}

std::size_t Context::stack_depth(unsigned mode) const {
    return mode == GL_PROJECTION ? projection_.size() : mode == GL_TEXTURE ? texture_matrix_.size() : modelview_.size();
}

// ---- switches

void Context::set_enabled(unsigned cap, bool on) {
    // A switch already in the wanted state costs no flush.
    if (is_enabled(cap) == on) return;
    const int li = light_index(cap);
    if (li >= 0) {
        // Lights are read at draw time, so primitives batched so far must go out under the old
        // state.
        flush();
        light_on_[li] = on;
        return;
    }
    switch (cap) {
        case GL_LIGHTING: flush(); lighting_ = on; break;
        case GL_TEXTURE_2D: flush(); texture_2d_ = on; break;
        case GL_NORMALIZE:
        // Normalising happens per vertex in vertex(), so it needs no flush.
        case GL_RESCALE_NORMAL: normalize_ = on; break;
        case GL_COLOR_MATERIAL:
            flush();
            if (!on) {
                // The material keeps the colour it last tracked.
                for (int f = 0; f < 2; ++f) {
                    // GL_FRONT skips the back material and GL_BACK the front; GL_FRONT_AND_BACK
                    // writes both.
                    if (color_material_face_ == (f == 0 ? GL_BACK : GL_FRONT)) continue;
                    MaterialParams& m = material_[f];
                    switch (color_material_mode_) {
                        case GL_AMBIENT: copy4(m.ambient, color_); break;
                        case GL_DIFFUSE: copy4(m.diffuse, color_); break;
                        case GL_SPECULAR: copy4(m.specular, color_); break;
                        case GL_EMISSION: copy4(m.emission, color_); break;
                        default: copy4(m.ambient, color_), copy4(m.diffuse, color_); break;
                    }
                }
            }
            color_material_on_ = on;
            break;
        // These three are device state too and go straight to the backend.
        case GL_DEPTH_TEST: flush(); depth_test_ = on; backend_.set_capability(cap, on); break;
        case GL_CULL_FACE: flush(); cull_ = on; backend_.set_capability(cap, on); break;
        case GL_BLEND: flush(); blend_ = on; backend_.set_capability(cap, on); break;
        case GL_AUTO_NORMAL: auto_normal_ = on; break;
        case GL_MAP2_VERTEX_3: map2_vertex3_ = on; break;
        case GL_MAP2_VERTEX_4: map2_vertex4_ = on; break;
        case GL_MAP2_NORMAL: map2_normal_ = on; break;
        case GL_MAP2_TEXTURE_COORD_2: map2_tex2_ = on; break;
        case GL_MAP2_COLOR_4: map2_color4_ = on; break;
        default: break;  // dithering, smoothing, fog: not drawn differently here
    }
}

bool Context::is_enabled(unsigned cap) const {
    const int li = light_index(cap);
    if (li >= 0) return light_on_[li];
    switch (cap) {
        case GL_LIGHTING: return lighting_;
        case GL_TEXTURE_2D: return texture_2d_;
        case GL_NORMALIZE:
        case GL_RESCALE_NORMAL: return normalize_;
        case GL_COLOR_MATERIAL: return color_material_on_;
        case GL_DEPTH_TEST: return depth_test_;
        case GL_CULL_FACE: return cull_;
        case GL_BLEND: return blend_;
        case GL_AUTO_NORMAL: return auto_normal_;
        case GL_MAP2_VERTEX_3: return map2_vertex3_;
        case GL_MAP2_VERTEX_4: return map2_vertex4_;
        case GL_MAP2_NORMAL: return map2_normal_;
        case GL_MAP2_TEXTURE_COORD_2: return map2_tex2_;
        case GL_MAP2_COLOR_4: return map2_color4_;
        default: return false;
    }
}

void Context::clear(unsigned mask) {
    flush();
    backend_.clear(mask, clear_color_, clear_depth_);
}

void Context::viewport(int x, int y, int w, int h) {
    // Negative sizes raise GL_INVALID_VALUE and change nothing; the stored viewport answers
    // GL_VIEWPORT queries.
    if (w < 0 || h < 0) return set_error(GL_INVALID_VALUE);
    flush();
    viewport_[0] = x, viewport_[1] = y, viewport_[2] = w, viewport_[3] = h;
    backend_.viewport(x, y, w, h);
}

// Each device state flushes first, so earlier primitives draw under the old setting.
void Context::depth_func(unsigned f) { flush(); backend_.depth_func(f); }
void Context::depth_mask(bool on) { flush(); backend_.depth_mask(on); }
void Context::color_mask(bool r, bool g, bool b, bool a) { flush(); backend_.color_mask(r, g, b, a); }
void Context::cull_face(unsigned f) { flush(); backend_.cull_face(f); }
void Context::front_face(unsigned f) { flush(); backend_.front_face(f); }
void Context::blend_func(unsigned s, unsigned d) { flush(); backend_.blend_func(s, d); }
void Context::line_width(float w) { flush(); backend_.line_width(w); }

void Context::polygon_mode(unsigned, unsigned mode) {
    // Only filled polygons are drawn; outlines would need their own line batches.
    if (mode != GL_FILL) set_error(GL_INVALID_ENUM);
}

// ---- lighting

void Context::light(unsigned which, unsigned pname, const float* v) {
    const int i = light_index(which);
    if (i < 0) return set_error(GL_INVALID_ENUM);
    flush();
    LightParams& l = lights_[i];
    switch (pname) {
        case GL_AMBIENT: copy4(l.ambient, v); break;
        case GL_DIFFUSE: copy4(l.diffuse, v); break;
        case GL_SPECULAR: copy4(l.specular, v); break;
        // Position and direction are fixed in eye space by the model-view matrix of the moment.
        case GL_POSITION: {
            const glm::vec4 eye = modelview_.top() * glm::make_vec4(v);
            std::copy_n(glm::value_ptr(eye), 4, l.position);
            break;
        }
        // Only the upper 3x3 of the model-view turns a direction; translation does not apply.
        case GL_SPOT_DIRECTION: store3(l.spot_direction, glm::mat3(modelview_.top()) * glm::make_vec3(v)); break;
        case GL_SPOT_EXPONENT: l.spot_exponent = v[0]; break;
        case GL_SPOT_CUTOFF:
            // Stored as a cosine: 180 or more gives -1, 90 about 0, 45 about 0.707.
            l.spot_cos_cutoff = v[0] >= 180 ? -1.f : float(std::cos(v[0] * 3.14159265358979323846 / 180));
            break;
        case GL_CONSTANT_ATTENUATION: l.attenuation[0] = v[0]; break;
        case GL_LINEAR_ATTENUATION: l.attenuation[1] = v[0]; break;
        case GL_QUADRATIC_ATTENUATION: l.attenuation[2] = v[0]; break;
        default: set_error(GL_INVALID_ENUM);
    }
}

void Context::light_model(unsigned pname, const float* v) {
    flush();
    switch (pname) {
        case GL_LIGHT_MODEL_AMBIENT: copy4(model_ambient_, v); break;
        case GL_LIGHT_MODEL_LOCAL_VIEWER: local_viewer_ = v[0] != 0; break;
        case GL_LIGHT_MODEL_TWO_SIDE: two_side_ = v[0] != 0; break;
        default: set_error(GL_INVALID_ENUM);
    }
}

void Context::material(unsigned face, unsigned pname, const float* v) {
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) return set_error(GL_INVALID_ENUM);
    for (int f = 0; f < 2; ++f) {
        if (face == (f == 0 ? GL_BACK : GL_FRONT)) continue;
        // Edited on a copy so that an unchanged value neither flushes nor rewrites the material.
        MaterialParams m = material_[f];
        switch (pname) {
            case GL_AMBIENT: copy4(m.ambient, v); break;
            case GL_DIFFUSE: copy4(m.diffuse, v); break;
            case GL_SPECULAR: copy4(m.specular, v); break;
            case GL_EMISSION: copy4(m.emission, v); break;
            case GL_AMBIENT_AND_DIFFUSE: copy4(m.ambient, v), copy4(m.diffuse, v); break;
            case GL_SHININESS:
                // The value is the same for both faces, so this error comes at the first face
                // handled and leaves both unchanged.
                if (v[0] < 0 || v[0] > 128) return set_error(GL_INVALID_VALUE);
                m.shininess = v[0];
                break;
            default: return set_error(GL_INVALID_ENUM);
        }
        // Programs set the same material again and again: only a real change ends the batch.
        if (std::memcmp(&m, &material_[f], sizeof m) != 0) {
            flush();
            material_[f] = m;
        }
    }
}

void Context::color_material(unsigned face, unsigned mode) {
    flush();
    color_material_face_ = face;
    color_material_mode_ = mode;
}

// ---- textures

unsigned Context::bound_device_texture() const {
    auto it = textures_.find(bound_texture_);
    return it == textures_.end() ? 0 : it->second.device;
}

Context::Texture* Context::bound() {
    auto it = textures_.find(bound_texture_);
    return it == textures_.end() ? nullptr : &it->second;
}

void Context::gen_textures(int n, unsigned* names) {
    // Names already in the table, such as one created by binding, are skipped, so each generated
    // name is new to it.
    for (int i = 0; i < n; ++i) {
        while (textures_.count(next_texture_)) ++next_texture_;
        names[i] = next_texture_;
        textures_[next_texture_] = Texture{};
        ++next_texture_;
    }
}

void Context::delete_textures(int n, const unsigned* names) {
    for (int i = 0; i < n; ++i) {
        auto it = textures_.find(names[i]);
        // Name 0 and unknown names are skipped; deleting the bound texture falls back to name 0.
        if (names[i] == 0 || it == textures_.end()) continue;
        flush();
        if (it->second.device) backend_.delete_texture(it->second.device);
        textures_.erase(it);
        if (bound_texture_ == names[i]) bound_texture_ = 0;
    }
}

void Context::bind_texture(unsigned name) {
    if (name == bound_texture_) return;
    flush();
    textures_.try_emplace(name);  // binding a fresh name creates it, as in OpenGL
    bound_texture_ = name;
}

void Context::tex_image(int level, int width, int height, unsigned format, const unsigned char* pixels) {
    // Any other format counts as one channel: GL_ALPHA goes to alpha, the rest to luminance.
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    if (level < 0 || width < 0 || height < 0 || width > max_texture_size() || height > max_texture_size())
        return set_error(GL_INVALID_VALUE);
    flush();
    Texture& t = *bound();
    if (!t.device) {
        t.device = backend_.create_texture();
        // The device texture is created at the first upload and given the parameters set so far.
        backend_.texture_params(t.device, t.min_filter, t.mag_filter, t.wrap_s, t.wrap_t);
    }
    // Source rows are padded to the unpack alignment: 3 RGB pixels at alignment 4 take 9 bytes,
    // rounded to 12.
    const int row = (width * channels + unpack_alignment_ - 1) / unpack_alignment_ * unpack_alignment_;
    // Everything is widened to RGBA, with alpha 255 where the source has none; null pixels leave
    // opaque white texels.
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4, 255);
    if (pixels)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* s = pixels + std::size_t(y) * row + std::size_t(x) * channels;
                unsigned char* d = &rgba[(std::size_t(y) * width + x) * 4];
                if (channels >= 3) {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                    if (channels == 4) d[3] = s[3];
                } else if (format == GL_ALPHA) {
                    d[0] = d[1] = d[2] = 0, d[3] = s[0];
                } else {
                    d[0] = d[1] = d[2] = s[0];
                    if (channels == 2) d[3] = s[1];
                }
            }
    backend_.upload_texture(t.device, level, width, height, rgba.data());
    // Level 0 resets the size and the level count; another level counts only when it is the next
    // in sequence, which complete() compares with what mipmapping needs.
    if (level == 0) {
        t.width = width, t.height = height, t.levels = 1;
    } else if (level == t.levels) {
        ++t.levels;
    }
}

void Context::tex_parameter(unsigned pname, int value) {
    Texture* t = bound();
    flush();
    switch (pname) {
        case GL_TEXTURE_MIN_FILTER: t->min_filter = unsigned(value); break;
        case GL_TEXTURE_MAG_FILTER: t->mag_filter = unsigned(value); break;
        case GL_TEXTURE_WRAP_S: t->wrap_s = unsigned(value); break;
        case GL_TEXTURE_WRAP_T: t->wrap_t = unsigned(value); break;
        // An unknown parameter raises GL_INVALID_ENUM and leaves the device texture alone.
        default: return set_error(GL_INVALID_ENUM);
    }
    if (t->device) backend_.texture_params(t->device, t->min_filter, t->mag_filter, t->wrap_s, t->wrap_t);
}

void Context::tex_env(unsigned pname, int value) {
    // Only the mode is kept; any value besides GL_REPLACE and GL_DECAL means GL_MODULATE.
    if (pname != GL_TEXTURE_ENV_MODE) return;
    flush();
    tex_env_ = value == GL_REPLACE ? TexEnv::replace : value == GL_DECAL ? TexEnv::decal : TexEnv::modulate;
}

void Context::pixel_store(unsigned pname, int value) {
    // Values other than 1, 2, 4 and 8 are ignored.
    if (pname == GL_UNPACK_ALIGNMENT && (value == 1 || value == 2 || value == 4 || value == 8))
        unpack_alignment_ = value;
}

// ---- evaluators

void Context::map2(unsigned target, float u1, float u2, int ustride, int uorder, float v1, float v2, int vstride,
                   int vorder, const float* points) {
    switch (target) {
        case GL_MAP2_VERTEX_3: map_vertex3_.define(3, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points); break;
        case GL_MAP2_VERTEX_4: map_vertex4_.define(4, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points); break;
        case GL_MAP2_NORMAL: map_normal_.define(3, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points); break;
        case GL_MAP2_TEXTURE_COORD_2: map_tex2_.define(2, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points); break;
        case GL_MAP2_COLOR_4: map_color4_.define(4, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points); break;
        default: set_error(GL_INVALID_ENUM);
    }
}

void Context::map_grid2(int un, float u1, float u2, int vn, float v1, float v2) {
    // Rejecting counts under 1 keeps eval_mesh2 from dividing by a zero count set here.
    if (un < 1 || vn < 1) return set_error(GL_INVALID_VALUE);
    grid_un_ = un, grid_vn_ = vn;
    grid_u1_ = u1, grid_u2_ = u2, grid_v1_ = v1, grid_v2_ = v2;
}

void Context::eval_point(float u, float v) {
    // An enabled, defined four-dimensional vertex map takes precedence over the three-dimensional
    // one; with neither, the point draws nothing.
    const bool four = map2_vertex4_ && map_vertex4_.dims;
    const Map2* pm = four ? &map_vertex4_ : (map2_vertex3_ && map_vertex3_.dims) ? &map_vertex3_ : nullptr;
    if (!pm) return;
    const float saved_normal[3] = {normal_[0], normal_[1], normal_[2]};
    const float saved_color[4] = {color_[0], color_[1], color_[2], color_[3]};
    const float saved_tex[2] = {tex_[0], tex_[1]};
    // w starts at 1, so a three-dimensional map needs no division.
    float p[4] = {0, 0, 0, 1}, du[4], dv[4];
    pm->evaluate(u, v, p, du, dv);
    // Colour and texture maps write straight into the current attributes, which vertex() then
    // reads; all are restored afterwards.
    if (map2_color4_ && map_color4_.dims) map_color4_.evaluate(u, v, color_);
    if (map2_tex2_ && map_tex2_.dims) map_tex2_.evaluate(u, v, tex_);
    if (auto_normal_) {
        float n[3];
        if (four) {
            // Derivatives of the projected point (x/w): (dp*w - p*dw) / w^2, whose direction suffices.
            for (int k = 0; k < 3; ++k) {
                du[k] = du[k] * p[3] - p[k] * du[3];
                dv[k] = dv[k] * p[3] - p[k] * dv[3];
            }
        }
        // When auto_normal reports no normal, the current one stays.
        if (auto_normal(du, dv, n)) normal(n[0], n[1], n[2]);
    } else if (map2_normal_ && map_normal_.dims) {
        map_normal_.evaluate(u, v, normal_);
    }
    // A point with w 0 is used undivided.
    if (four && p[3] != 0)
        for (int k = 0; k < 3; ++k) p[k] /= p[3];
    note("glVertex3f", {p[0], p[1], p[2]});  // with the evaluated attributes current
    vertex(p[0], p[1], p[2]);
    // Evaluated values do not become the current ones.
    std::memcpy(normal_, saved_normal, sizeof normal_);
    std::memcpy(color_, saved_color, sizeof color_);
    std::memcpy(tex_, saved_tex, sizeof tex_);
}

void Context::eval_coord2(float u, float v) { eval_point(u, v); }

void Context::eval_mesh2(unsigned mode, int i1, int i2, int j1, int j2) {
    // Grid step sizes: 20 steps over 0..1 give 0.05.
    const float du = (grid_u2_ - grid_u1_) / grid_un_, dv = (grid_v2_ - grid_v1_) / grid_vn_;
    // Observers hear the primitives OpenGL defines the mesh as; a filled one
    // is drawn as triangle strips of the same vertices.
    auto open = [this](unsigned drawn, unsigned defined) {
        note("glBegin", {double(defined)});
        begin(drawn);
    };
    auto close = [this] {
        note("glEnd", {});
        end();
    };
    const float u_start = grid_u1_ + i1 * du, v_start = grid_v1_ + j1 * dv;
    // Steps are added, not multiplied, so grid points land where the desktop's do.
    if (mode == GL_FILL) {
        float v = v_start;
        // Each row becomes one strip alternating between v and v + dv: a row of n steps gives
        // 2(n+1) vertices and 2n triangles.
        for (int j = j1; j < j2; ++j, v += dv) {
            open(GL_TRIANGLE_STRIP, GL_QUAD_STRIP);
            float u = u_start;
            for (int i = i1; i <= i2; ++i, u += du) {
                eval_point(u, v);
                eval_point(u, v + dv);
            }
            close();
        }
    } else if (mode == GL_LINE) {
        float v = v_start;
        // Lines along u through each grid row, then lines along v through each column, every grid
        // point included.
        for (int j = j1; j <= j2; ++j, v += dv) {
            open(GL_LINE_STRIP, GL_LINE_STRIP);
            float u = u_start;
            for (int i = i1; i <= i2; ++i, u += du) eval_point(u, v);
            close();
        }
        float u = u_start;
        for (int i = i1; i <= i2; ++i, u += du) {
            open(GL_LINE_STRIP, GL_LINE_STRIP);
            float w = v_start;
            for (int j = j1; j <= j2; ++j, w += dv) eval_point(u, w);
            close();
        }
    } else if (mode == GL_POINT) {
        // All grid points go into one primitive.
        open(GL_POINTS, GL_POINTS);
        float v = v_start;
        for (int j = j1; j <= j2; ++j, v += dv) {
            float u = u_start;
            for (int i = i1; i <= i2; ++i, u += du) eval_point(u, v);
        }
        close();
    } else {
        set_error(GL_INVALID_ENUM);
    }
}

// ---- display lists

namespace {
constexpr int kMaxListNesting = 64;
}

unsigned Context::gen_lists(int range) {
    // Reserves consecutive names from next_list_ as empty lists; a range of 0 or less reserves
    // nothing and returns 0, which new_list refuses as a name.
    if (range <= 0) return 0;
    const unsigned first = next_list_;
    for (int i = 0; i < range; ++i) lists_[first + unsigned(i)];
    next_list_ += unsigned(range);
    return first;
}

void Context::new_list(unsigned name, unsigned mode) {
    if (name == 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) return set_error(GL_INVALID_VALUE);
    if (compiling() || in_begin_) return set_error(GL_INVALID_OPERATION);
    compiling_ = name;
    compile_and_execute_ = mode == GL_COMPILE_AND_EXECUTE;
    compiled_.clear();
    compiled_calls_ = {};
    chunk_open_ = false;
    // Compiling alone must leave the current attributes as they were.
    std::copy(normal_, normal_ + 3, saved_attributes_);
    std::copy(color_, color_ + 4, saved_attributes_ + 3);
    std::copy(tex_, tex_ + 2, saved_attributes_ + 7);
}

void Context::close_chunk() { chunk_open_ = false; }

void Context::record(std::function<void(Context&)> op) {
    // A state op ends the open chunk, so vertices after it go into a new buffer drawn after the op
    // runs.
    close_chunk();
    ListOp entry;
    entry.state = std::move(op);
    entry.calls_end = compiled_calls_.size();
    compiled_.push_back(std::move(entry));
}

void Context::end_list() {
    if (!compiling()) return set_error(GL_INVALID_OPERATION);
    close_chunk();
    // Each vertex chunk becomes a static buffer now, and its vertex copy is dropped.
    for (ListOp& op : compiled_)
        if (!op.state && !op.pending.empty()) {
            op.count = op.pending.size();
            op.buffer = backend_.create_buffer(op.pending.data(), op.count);
            op.pending = {};
        }
    delete_lists(compiling_, 1);  // a list compiled again replaces the old one
    lists_[compiling_] = std::move(compiled_);
    list_calls_[compiling_] = std::move(compiled_calls_);
    compiled_ = {};
    compiled_calls_ = {};
    // A list named beyond next_list_ moves it on, so gen_lists will not hand that name out again.
    if (compiling_ >= next_list_) next_list_ = compiling_ + 1;
    compiling_ = 0;
    // Only GL_COMPILE restores the attributes; with execute, the calls really changed them.
    if (!compile_and_execute_) {
        std::copy(saved_attributes_, saved_attributes_ + 3, normal_);
        std::copy(saved_attributes_ + 3, saved_attributes_ + 7, color_);
        std::copy(saved_attributes_ + 7, saved_attributes_ + 9, tex_);
    }
}

void Context::call_list(unsigned name) {
    if (compiling()) {
        // The name is recorded, not the contents, so the called list is looked up when the outer
        // one runs.
        record([name](Context& c) { c.call_list(name); });
        if (!executing()) return;
    }
    run_list(name);
}

void Context::run_list(unsigned name) {
    auto it = lists_.find(name);
    // Unknown names are ignored; nesting stops at 64 levels, so a list that calls itself ends.
    if (it == lists_.end() || list_depth_ >= kMaxListNesting) return;
    ++list_depth_;
    // Observers hear the list's calls again, each before what it made runs.
    const KeptCalls& calls = list_calls_[name];
    std::size_t told = 0;
    auto tell = [&](std::size_t upto) {
        if (observers_.empty()) return;  // nobody listens: a castle's lists hold near a million calls
        for (; told < upto && told < calls.size(); ++told) {
            // Replayed calls carry the nesting depth, and notify gives them no source position.
            Call c = calls.at(told);
            c.replayed = true;
            c.list = list_depth_;
            notify(std::move(c));
        }
    };
    for (const ListOp& op : it->second) {
        tell(op.calls_end);
        if (op.state) {
            op.state(*this);
            continue;
        }
        // A chunk without a buffer has nothing to draw.
        if (!op.buffer) continue;
        flush();
        if (op.prim == Prim::triangles) {
            triangles_sent_ += op.count / 3;
            triangles_drawn_ += op.count / 3;
        }
        // The list's buffer is in list space and takes the caller's current model-view.
        backend_.draw_buffer(op.prim, op.buffer, op.count, placed_params());
        ++draws_;
    }
    tell(calls.size());
    --list_depth_;
}

void Context::delete_lists(unsigned first, int range) {
    for (int i = 0; i < range; ++i) {
        auto it = lists_.find(first + unsigned(i));
        if (it == lists_.end()) continue;
        // The list's device buffers go along with its recorded calls.
        for (const ListOp& op : it->second)
            if (op.buffer) backend_.delete_buffer(op.buffer);
        lists_.erase(it);
        list_calls_.erase(first + unsigned(i));
    }
}

// ---- queries

void Context::get_integer(unsigned pname, int* out) {
    switch (pname) {
        case GL_MAX_TEXTURE_SIZE: *out = max_texture_size(); break;
        case GL_VIEWPORT: std::copy(viewport_, viewport_ + 4, out); break;
        case GL_UNPACK_ALIGNMENT: *out = unpack_alignment_; break;
        default: set_error(GL_INVALID_ENUM);
    }
}

void Context::get_float(unsigned pname, float* out) {
    switch (pname) {
        case GL_MODELVIEW_MATRIX: std::copy_n(glm::value_ptr(modelview_.top()), 16, out); break;
        case GL_PROJECTION_MATRIX: std::copy_n(glm::value_ptr(projection_.top()), 16, out); break;
        default: set_error(GL_INVALID_ENUM);
    }
}

void Context::set_error(unsigned e) {
    // Only the first error is kept until take_error, but every observer hears each one.
    if (!error_) error_ = e;
    for (CallObserver* o : observers_) o->raised(e);
}

unsigned Context::tex_env_mode() const {
    return tex_env_ == TexEnv::replace ? GL_REPLACE : tex_env_ == TexEnv::decal ? GL_DECAL : GL_MODULATE;
}

// Starts from the defaults but takes another context's lists, their recorded calls and its next
// list name.
Context::Context(Backend& backend, Context&& lists_from) : Context(backend) {
    lists_ = std::move(lists_from.lists_);
    list_calls_ = std::move(lists_from.list_calls_);
    next_list_ = lists_from.next_list_;
}

void Context::notify(Call call) {
    call.depth += depth_;
    // Only a top-level call that is not a replay takes the source position, and only once: the
    // file is cleared for the calls after it.
    if (call.depth == 0 && !call.replayed) {
        // Taken once: a call from the page's own code after it has none.
        call.file = ff_source_file;
        call.line = ff_source_line;
        ff_source_file = nullptr;
    }
    // While compiling, the call is also kept with the list, for run_list to replay to observers.
    if (compiling()) compiled_calls_.add(call);
    for (CallObserver* o : observers_) o->called(call);
}

void Context::note(const char* name, std::initializer_list<double> args) {
    // Nothing is built while nobody observes.
    if (!observed()) return;
    const Nested inside(this);
    notify({name, args, {}});
}

unsigned Context::take_error() {
    const unsigned e = error_;
    error_ = 0;
    return e;
}

void Context::detach(CallObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

}  // namespace ff
