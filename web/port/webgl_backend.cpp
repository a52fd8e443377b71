/*
 * Turns fixed-function draw calls into WebGL. For each combination of lighting, light kinds,
 * colour material, texture and placement, a shader program is built from the source templates
 * below, cached by its Key, and sent only the uniforms that differ from what it last held. Loose
 * draws are staged into one vertex buffer and one index buffer and go up together in submit, which
 * every other device call here runs first (draw and restore apart), so the order of drawing is
 * kept. Shapes' static buffers are drawn straight from interleaved vertices. Both paths share the
 * attribute arrays and pointers: submit leaves every array on and current_buffer_ zero, so
 * use_buffer sets the interleaved pointers again.
 */
#include "webgl_backend.h"

#include <GL/gl.h>
#include <emscripten.h>
#include <webgl/webgl1.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <string>

namespace ff {

namespace {

// One program per combination of switches: the choices are made when the
// program is compiled, so each vertex runs only the lighting it needs.
const char* kVertexShader = R"(
precision highp float;
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec4 aColor;
attribute vec2 aTex;
uniform mat4 uProjection, uModelView;
uniform mat3 uNormalMatrix;
varying vec4 vFront;
#if TWO_SIDE
varying vec4 vBack;
#endif
varying vec2 vTex;
#if LIGHTING
#if LIGHTS > 0
uniform vec4 uLightPos[LIGHTS], uLightAmbient[LIGHTS], uLightDiffuse[LIGHTS], uLightSpecular[LIGHTS];
uniform vec3 uLightAtten[LIGHTS], uSpotDir[LIGHTS];
uniform vec2 uSpot[LIGHTS];  // exponent, cosine of the cutoff
#endif
uniform vec4 uModelAmbient;
uniform vec4 uMatAmbient[2], uMatDiffuse[2], uMatSpecular[2], uMatEmission[2];
uniform float uMatShininess[2];

// OpenGL's lighting equation for one face, with the normal as given.
vec4 shade(vec4 ma, vec4 md, vec4 ms, vec4 me, float sh, bool tracked, vec3 p, vec3 n) {
#if COLOR_MATERIAL == 1 || COLOR_MATERIAL == 3
    if (tracked) ma = aColor;
#endif
#if COLOR_MATERIAL == 2 || COLOR_MATERIAL == 3
    if (tracked) md = aColor;
#endif
#if COLOR_MATERIAL == 4
    if (tracked) ms = aColor;
#endif
#if COLOR_MATERIAL == 5
    if (tracked) me = aColor;
#endif
    vec3 c = me.rgb + ma.rgb * uModelAmbient.rgb;
    bool saturated = false;
LIGHT_TERMS
    if (saturated) c = vec3(1.0);
    return clamp(vec4(c, md.a), 0.0, 1.0);
}
#endif

void main() {
#if PLACED == 1
    vec3 p = (uModelView * vec4(aPos, 1.0)).xyz;
#else
    vec3 p = aPos;  // in eye space already, or, unlit, placed by uProjection with the rest
#endif
#if LIGHTING
#if PLACED == 1
    vec3 n = uNormalMatrix * aNormal;
#else
    vec3 n = aNormal;
#endif
#if NORMALIZE
    n = normalize(n);
#endif
    vFront = shade(uMatAmbient[0], uMatDiffuse[0], uMatSpecular[0], uMatEmission[0], uMatShininess[0],
                   COLOR_FACES != 2, p, n);
#if TWO_SIDE
    vBack = shade(uMatAmbient[1], uMatDiffuse[1], uMatSpecular[1], uMatEmission[1], uMatShininess[1],
                  COLOR_FACES != 1, p, -n);
#endif
#else
    vFront = aColor;
#if TWO_SIDE
    vBack = aColor;
#endif
#endif
    vTex = aTex;
    gl_Position = uProjection * vec4(p, 1.0);
    gl_PointSize = 1.0;
}
)";

// Light $'s term, its kind KIND_$ fixed with the program: SwiftShader runs
// both sides of a branch, so a light's unused cases would cost every vertex.
constexpr int kDirectional = 0, kPositional = 1, kAttenuatedOrSpot = 2;
// Where a program's vertices come from: eye space, or placed by the model-view.
constexpr int kEyeSpace = 0, kPlacedLit = 1, kPlacedUnlit = 2;
// Three cases are chosen by the light's kind. A directional light's position xyz is its direction.
// A positional light is divided by w and taken relative to the vertex. The attenuated case also
// applies 1 / (constant + linear·d + quadratic·d²) and a cone whenever uSpot.y is above -1; for
// example, a cutoff cosine of 0.9 zeroes vertices more than about 25.8° off the spot direction.
// The ambient part is added even when the face points away from the light.
const char* kLightTerm = R"(
    {
        vec3 l;
        float att = 1.0;
#if KIND_$ == 0
        l = normalize(uLightPos[$].xyz);
#elif KIND_$ == 1
        l = normalize(uLightPos[$].xyz / uLightPos[$].w - p);
#else
        vec3 d = uLightPos[$].xyz / uLightPos[$].w - p;
        float dist = length(d);
        l = d / dist;
        att = 1.0 / (uLightAtten[$].x + uLightAtten[$].y * dist + uLightAtten[$].z * dist * dist);
        if (uSpot[$].y > -1.0) {
            float s = dot(-l, normalize(uSpotDir[$]));
            att *= s < uSpot[$].y ? 0.0 : pow(max(s, 0.0), uSpot[$].x);
        }
#endif
        float nl = dot(n, l);
        vec3 term = ma.rgb * uLightAmbient[$].rgb + max(nl, 0.0) * md.rgb * uLightDiffuse[$].rgb;
        if (nl > 0.0) {
#if LOCAL_VIEWER
            vec3 h = normalize(l + normalize(-p));
#else
            vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));
#endif
            float nh = max(dot(n, h), 0.0);
            float f = sh == 0.0 ? 1.0 : (nh > 0.0 ? pow(nh, sh) : 0.0);
            // A normal longer than 1 (scaled, not normalised) can push the
            // power past the float range; the desktop's rasteriser then shows
            // every channel at full, zeros times infinity included.
            if (f > 1.0e38) saturated = true;
            term += f * ms.rgb * uLightSpecular[$].rgb;
        }
        c += att * term;
    }
)";

// With TEX_ENV 1 the texel replaces the colour. With 2 the texel's rgb is blended over the colour
// by the texel's alpha, and the colour's own alpha is kept. Any other value multiplies colour and
// texel.
const char* kFragmentShader = R"(
precision mediump float;
varying vec4 vFront;
#if TWO_SIDE
varying vec4 vBack;
#endif
varying vec2 vTex;
uniform sampler2D uSampler;
void main() {
#if TWO_SIDE
    vec4 c = gl_FrontFacing ? vFront : vBack;
#else
    vec4 c = vFront;
#endif
#if TEXTURE
    vec4 t = texture2D(uSampler, vTex);
#if TEX_ENV == 1
    c = t;
#elif TEX_ENV == 2
    c = vec4(mix(c.rgb, t.rgb, t.a), c.a);
#else
    c *= t;
#endif
#endif
    gl_FragColor = c;
}
)";


}  // namespace

// Only the settings that change the generated source go into the key, so draws that differ only in
// uniform values share one program.
WebGLBackend::Key WebGLBackend::key_of(const DrawParams& p) {
    // Value-initialised, so every field an unlit or untextured draw skips stays zero; unlit draws
    // with different lighting leftovers then compare equal.
    Key k{};
    k.lighting = p.lighting;
    if (p.lighting) {
        k.lights = p.light_count;
        k.two_side = p.two_side;
        k.local_viewer = p.local_viewer;
        k.color_material = int(p.color_material);
        // With colour material off, the faces setting is forced to zero, so it cannot split
        // programs that never track the colour.
        k.color_faces = p.color_material == ColorMaterialMode::off ? 0 : p.color_material_faces;
        k.normalize = p.normalize;
    }
    // k.lights is zero when unlit, so light_kinds then stays zero too.
    for (int i = 0; i < k.lights; ++i) {
        const LightParams& l = p.lights[i];
        // A light is plain when it has no cone (cutoff cosine at or below -1) and its attenuation
        // is exactly (1, 0, 0), which makes att 1 at every distance.
        const bool plain = l.spot_cos_cutoff <= -1 && l.attenuation[0] == 1 && l.attenuation[1] == 0 &&
                           l.attenuation[2] == 0;
        // w == 0 marks a directional light, whatever its other fields hold.
        const int kind = l.position[3] == 0 ? kDirectional : plain ? kPositional : kAttenuatedOrSpot;
        // Two bits per light. For example, light 0 directional (0) and light 1 spot (2) give 0 | 2
        // << 2 = 8.
        k.light_kinds |= kind << (2 * i);
    }
    k.texture = p.texture != 0;
    // tex_env is forced to zero without a texture, so untextured programs are not split by the
    // environment mode.
    k.tex_env = k.texture ? int(p.tex_env) : 0;
    // A batch's vertices need no model-view; an unlit buffer's needs none apart
    // from the projection: one product a draw, not one a vertex.
    k.placed = p.modelview == Mat4(1) ? kEyeSpace : p.lighting ? kPlacedLit : kPlacedUnlit;
    return k;
}

// Returns the cached program for the draw's key, or compiles, links and caches a new one. Lookups
// happen for every upload, so a repeated key costs only the find.
WebGLBackend::Program& WebGLBackend::program_for(const DrawParams& p) {
    const Key k = key_of(p);
    auto it = programs_.find(k);
    if (it != programs_.end()) return it->second;
    // Every switch is written as a #define prepended to both shaders; the #if lines in the
    // templates read them.
    char defines[512];
    std::snprintf(defines, sizeof defines,
                  "#define LIGHTING %d\n#define LIGHTS %d\n#define TWO_SIDE %d\n#define LOCAL_VIEWER %d\n"
                  "#define COLOR_MATERIAL %d\n#define COLOR_FACES %d\n#define NORMALIZE %d\n#define TEXTURE %d\n"
                  "#define TEX_ENV %d\n#define PLACED %d\n",
                  k.lighting, k.lights, k.two_side, k.local_viewer, k.color_material, k.color_faces, k.normalize,
                  k.texture, k.tex_env, k.placed);
    // Each light's term written out with its index, its kind defined beside it.
    std::string vertex = kVertexShader, lights;
    // Writes one copy of the light term per light. Each copy is preceded by its KIND_i define, and
    // the template's leading newline ends that define's line.
    for (int i = 0; i < k.lights; ++i) {
        const std::string index = std::to_string(i);
        // Reads the light's two bits back out of the key. For light_kinds 8, light 1 gives (8 >>
        // 2) & 3 = 2.
        lights += "#define KIND_" + index + " " + std::to_string((k.light_kinds >> (2 * i)) & 3);
        // Copies the template character by character and puts the index in place of each '$'. For
        // light 2, uLightPos[$] becomes uLightPos[2].
        for (const char* c = kLightTerm; *c; ++c) lights += *c == '$' ? index : std::string(1, *c);
    }
    // The light terms are spliced in where the vertex template's shade() expects them. With no
    // lights the marker is simply removed.
    vertex.replace(vertex.find("LIGHT_TERMS"), std::strlen("LIGHT_TERMS"), lights);
    Program prog;
    prog.placed = k.placed;
    prog.id = emscripten_glCreateProgram();
    // The defines go in front of each source so the preprocessor sees them before any #if.
    emscripten_glAttachShader(prog.id, compile_shader(GL_VERTEX_SHADER, defines + vertex));
    emscripten_glAttachShader(prog.id, compile_shader(GL_FRAGMENT_SHADER, defines + std::string(kFragmentShader)));
    // Bound before linking, so attributes 0 to 3 match the locations that use_buffer and submit
    // point at: position, normal, colour, texture coordinate.
    emscripten_glBindAttribLocation(prog.id, 0, "aPos");
    emscripten_glBindAttribLocation(prog.id, 1, "aNormal");
    emscripten_glBindAttribLocation(prog.id, 2, "aColor");
    emscripten_glBindAttribLocation(prog.id, 3, "aTex");
    emscripten_glLinkProgram(prog.id);
    GLint ok = 0;
    emscripten_glGetProgramiv(prog.id, GL_LINK_STATUS, &ok);
    // A failed link is only logged. The program is still cached, so its key is not rebuilt on
    // later draws.
    if (!ok) {
        char log[2048];
        emscripten_glGetProgramInfoLog(prog.id, sizeof log, nullptr, log);
        std::fprintf(stderr, "fixed-function program: %s\n", log);
    }
    // Uniforms a variant compiles out (the lights in an unlit program, say) come back as -1. WebGL
    // ignores uniform calls to -1, so upload can send them unconditionally.
    auto u = [&](const char* name) { return emscripten_glGetUniformLocation(prog.id, name); };
    prog.projection = u("uProjection");
    prog.modelview = u("uModelView");
    prog.normal_matrix = u("uNormalMatrix");
    prog.light_pos = u("uLightPos");
    prog.light_ambient = u("uLightAmbient");
    prog.light_diffuse = u("uLightDiffuse");
    prog.light_specular = u("uLightSpecular");
    prog.light_atten = u("uLightAtten");
    prog.spot_dir = u("uSpotDir");
    prog.spot = u("uSpot");
    prog.model_ambient = u("uModelAmbient");
    prog.mat_ambient = u("uMatAmbient");
    prog.mat_diffuse = u("uMatDiffuse");
    prog.mat_specular = u("uMatSpecular");
    prog.mat_emission = u("uMatEmission");
    prog.mat_shininess = u("uMatShininess");
    // The program must be in use to set its sampler. Recording it in current_program_ lets upload
    // skip a second glUseProgram.
    emscripten_glUseProgram(prog.id);
    current_program_ = prog.id;
    // Every program samples texture unit 0, the only unit this backend binds.
    emscripten_glUniform1i(u("uSampler"), 0);
    return programs_.emplace(k, prog).first->second;
}

// Compiles one shader and returns it whether or not compilation succeeded; failures only reach
// stderr through the log.
unsigned compile_shader(unsigned type, const std::string& source) {
    const GLuint s = emscripten_glCreateShader(type);
    const char* text = source.c_str();
    emscripten_glShaderSource(s, 1, &text, nullptr);
    emscripten_glCompileShader(s);
    GLint ok = 0;
    emscripten_glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        emscripten_glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "fixed-function shader: %s\n", log);
    }
    return s;
}

// Makes the two streaming buffers that submit refills each frame: buffer_ for staged vertex data,
// index_stream_ for staged indices. It then leaves all four attribute arrays enabled, which is the
// state the shapes' buffers expect.
WebGLBackend::WebGLBackend() {
    emscripten_glGenBuffers(1, &index_stream_);
    emscripten_glGenBuffers(1, &buffer_);
    // Gives the attribute pointers an interleaved layout from the start.
    use_buffer(buffer_);
    for (GLuint a = 0; a < 4; ++a) emscripten_glEnableVertexAttribArray(a);
    // OpenGL starts with no depth test and LESS; WebGL's defaults match but say so.
    emscripten_glDepthFunc(GL_LESS);
}

// Binds a buffer laid out as interleaved Vertex records and points attributes 0 to 3 at its
// fields. The call is skipped when that buffer is already current, which is why submit and
// delete_buffer reset current_buffer_ when the pointers or the buffer change.
void WebGLBackend::use_buffer(unsigned buffer) {
    if (buffer == current_buffer_) return;
    current_buffer_ = buffer;
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Vertex);
    emscripten_glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    emscripten_glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    emscripten_glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    emscripten_glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, tex)));
}

// Makes the draw's program current and sends it the uniforms that differ from what that same
// program last received. It also binds the draw's texture.
void WebGLBackend::upload(const DrawParams& p) {
    Program& prog = program_for(p);
    if (prog.id != current_program_) {
        emscripten_glUseProgram(prog.id);
        current_program_ = prog.id;
    }
    // Each program keeps its uniforms: send only what differs from what it holds.
    DrawParams& last = prog.last;
    // A program that has never been sent anything gets every uniform once.
    const bool first = !prog.known;
    // Byte comparison, so a value such as -0.0 against 0.0 counts as a change and is simply sent
    // again.
    auto changed = [&](const auto& a, const auto& b) { return first || std::memcmp(&a, &b, sizeof a) != 0; };
    // Unlit placed programs get projection × model-view as one matrix, resent when either factor
    // changes. The shader then multiplies each vertex once.
    if (prog.placed == kPlacedUnlit) {
        if (changed(p.projection, last.projection) || changed(p.modelview, last.modelview))
            emscripten_glUniformMatrix4fv(prog.projection, 1, GL_FALSE, glm::value_ptr(p.projection * p.modelview));
    } else {
        // Eye-space and lit programs keep projection apart. Only lit placed programs also read the
        // model-view.
        if (changed(p.projection, last.projection))
            emscripten_glUniformMatrix4fv(prog.projection, 1, GL_FALSE, glm::value_ptr(p.projection));
        if (prog.placed == kPlacedLit && changed(p.modelview, last.modelview))
            emscripten_glUniformMatrix4fv(prog.modelview, 1, GL_FALSE, glm::value_ptr(p.modelview));
    }
    // Only the lit placed variant transforms normals, so no other program needs the normal matrix.
    if (prog.placed == kPlacedLit && changed(p.normal_matrix, last.normal_matrix))
        emscripten_glUniformMatrix3fv(prog.normal_matrix, 1, GL_FALSE, glm::value_ptr(p.normal_matrix));
    // Only the lights in use: the entries past them hold nothing meaningful.
    const bool lights_changed = first || p.light_count != last.light_count ||
                                std::memcmp(p.lights, last.lights, sizeof(LightParams) * std::size_t(p.light_count)) != 0;
    // The per-light fields are gathered into packed arrays so each uniform array goes up in one
    // call.
    if (p.lighting && p.light_count > 0 && lights_changed) {
        const int n = p.light_count;
        float pos[kMaxLights * 4], amb[kMaxLights * 4], dif[kMaxLights * 4], specular[kMaxLights * 4];
        float att[kMaxLights * 3], dir[kMaxLights * 3], spot[kMaxLights * 2];
        for (int i = 0; i < n; ++i) {
            const LightParams& s = p.lights[i];
            std::memcpy(pos + 4 * i, s.position, sizeof s.position);
            std::memcpy(amb + 4 * i, s.ambient, sizeof s.ambient);
            std::memcpy(dif + 4 * i, s.diffuse, sizeof s.diffuse);
            std::memcpy(specular + 4 * i, s.specular, sizeof s.specular);
            std::memcpy(att + 3 * i, s.attenuation, sizeof s.attenuation);
            std::memcpy(dir + 3 * i, s.spot_direction, sizeof s.spot_direction);
            spot[2 * i] = s.spot_exponent;
            spot[2 * i + 1] = s.spot_cos_cutoff;
        }
        emscripten_glUniform4fv(prog.light_pos, n, pos);
        emscripten_glUniform4fv(prog.light_ambient, n, amb);
        emscripten_glUniform4fv(prog.light_diffuse, n, dif);
        emscripten_glUniform4fv(prog.light_specular, n, specular);
        emscripten_glUniform3fv(prog.light_atten, n, att);
        emscripten_glUniform3fv(prog.spot_dir, n, dir);
        emscripten_glUniform2fv(prog.spot, n, spot);
    }
    if (p.lighting && changed(p.model_ambient, last.model_ambient))
        emscripten_glUniform4fv(prog.model_ambient, 1, p.model_ambient);
    // Both faces' materials go up together, even when the program has no back face.
    if (p.lighting && changed(p.material, last.material)) {
        float a[8], d[8], s[8], e[8], sh[2];
        for (int f = 0; f < 2; ++f) {
            const MaterialParams& m = p.material[f];
            std::memcpy(a + 4 * f, m.ambient, sizeof m.ambient);
            std::memcpy(d + 4 * f, m.diffuse, sizeof m.diffuse);
            std::memcpy(s + 4 * f, m.specular, sizeof m.specular);
            std::memcpy(e + 4 * f, m.emission, sizeof m.emission);
            sh[f] = p.material[f].shininess;
        }
        emscripten_glUniform4fv(prog.mat_ambient, 2, a);
        emscripten_glUniform4fv(prog.mat_diffuse, 2, d);
        emscripten_glUniform4fv(prog.mat_specular, 2, s);
        emscripten_glUniform4fv(prog.mat_emission, 2, e);
        emscripten_glUniform1fv(prog.mat_shininess, 2, sh);
    }
    // Snapshot of everything just sent. The next draw with this program compares against it, not
    // against the previous draw overall.
    last = p;
    prog.known = true;
    // Texture 0 leaves the last texture bound; untextured programs never sample it.
    if (p.texture && p.texture != bound_texture_) {
        emscripten_glBindTexture(GL_TEXTURE_2D, p.texture);
        bound_texture_ = p.texture;
    }
}

namespace {
// One attribute of each vertex after the staged ones, the stage grown once
// and filled in place: in a large frame this copy is a good part of the
// page's own time.
template <std::size_t kFloats>
void append_field(std::vector<float>& staged, const Vertex* v, std::size_t count, std::size_t offset) {
    // Appends one field of each vertex, tightly packed. For example, 3 vertices of a 2-float field
    // grow staged by 6 floats, copied from the given byte offset of each Vertex.
    const std::size_t at = staged.size();
    staged.resize(at + count * kFloats);
    float* out = staged.data() + at;
    for (std::size_t i = 0; i < count; ++i, out += kFloats)
        std::memcpy(out, reinterpret_cast<const char*>(&v[i]) + offset, kFloats * sizeof(float));
}

// Any primitive other than points or lines is drawn as triangles.
GLenum mode_of(Prim prim) { return prim == Prim::points ? GL_POINTS : prim == Prim::lines ? GL_LINES : GL_TRIANGLES; }
}  // namespace

// Uploads a shape's interleaved vertices into a buffer of its own and records its size for
// delete_buffer and the memory counters.
unsigned WebGLBackend::create_buffer(const Vertex* v, std::size_t count) {
    // Flushes staged draws first so they reach the device before anything this call changes.
    submit();
    GLuint id = 0;
    emscripten_glGenBuffers(1, &id);
    use_buffer(id);
    emscripten_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Vertex)), v, GL_STATIC_DRAW);
    sizes_[id] = count * sizeof(Vertex);
    static_bytes_ += count * sizeof(Vertex);
    return id;
}

// Indices are 16-bit, so such a shape can address at most 65536 vertices.
unsigned WebGLBackend::create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                             std::size_t index_count) {
    const unsigned id = create_buffer(v, count);
    GLuint ib = 0;
    emscripten_glGenBuffers(1, &ib);
    // The element binding changed here is not relied on later: draw_buffer and submit each bind
    // the index buffer they draw from.
    emscripten_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib);
    emscripten_glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index_count * sizeof(unsigned short)), indices,
                            GL_STATIC_DRAW);
    index_buffers_[id] = ib;
    // The shape's recorded size covers its indices too, so delete_buffer subtracts both.
    sizes_[id] += index_count * sizeof(unsigned short);
    static_bytes_ += index_count * sizeof(unsigned short);
    return id;
}

// Draws a shape's own buffer immediately. The count means indices when the buffer was made with
// indices, and vertices otherwise.
void WebGLBackend::draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params,
                               const float* color, const float* tex) {
    submit();
    upload(params);
    use_buffer(buffer);
    // A constant attribute stands in for the buffer's own while its array is off.
    if (color) {
        // A colour given per draw overrides the buffer's. The array is switched off and the
        // constant takes its place.
        emscripten_glDisableVertexAttribArray(2);
        emscripten_glVertexAttrib4fv(2, color);
        // The constant just set replaces the one submit remembers for colour (index 1 there,
        // location 2), so submit must send its own again.
        constant_known_[1] = false;
    }
    if (tex) {
        emscripten_glDisableVertexAttribArray(3);
        emscripten_glVertexAttrib2f(3, tex[0], tex[1]);
        constant_known_[2] = false;
    }
    add_primitives(prim, count);
    auto indexed = index_buffers_.find(buffer);
    if (indexed != index_buffers_.end()) {
        emscripten_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexed->second);
        emscripten_glDrawElements(mode_of(prim), GLsizei(count), GL_UNSIGNED_SHORT, nullptr);
    } else {
        emscripten_glDrawArrays(mode_of(prim), 0, GLsizei(count));
    }
    // The arrays go back on because submit and the other shape buffers assume every array is
    // enabled.
    if (color) emscripten_glEnableVertexAttribArray(2);
    if (tex) emscripten_glEnableVertexAttribArray(3);
}

// Deletes a shape's vertex buffer, its index buffer if any, and its share of static_bytes_.
void WebGLBackend::delete_buffer(unsigned buffer) {
    submit();
    // A later buffer may reuse this id, so use_buffer must not take it for already bound.
    if (current_buffer_ == buffer) current_buffer_ = 0;
    GLuint id = buffer;
    emscripten_glDeleteBuffers(1, &id);
    auto indexed = index_buffers_.find(buffer);
    if (indexed != index_buffers_.end()) {
        emscripten_glDeleteBuffers(1, &indexed->second);
        index_buffers_.erase(indexed);
    }
    auto size = sizes_.find(buffer);
    if (size != sizes_.end()) {
        static_bytes_ -= size->second;
        sizes_.erase(size);
    }
}

// Stages one loose draw instead of sending it: positions always, normal, colour and texture only
// when needed. It also appends the draw's indices.
void WebGLBackend::draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices,
                        std::size_t index_count, const DrawParams& params) {
    // Held until something else reaches the device: each upload costs the
    // browser about a tenth of a millisecond however small, so the batches
    // go up together, in one buffer, and are drawn from it in order.
    // The upload's size is most of the page's time in a large frame, so an
    // attribute goes up only when the draw's program reads it and it differs
    // between vertices; otherwise one constant value stands for it.
    Pending d{prim, staged_indices_.size(), index_count, params, staged_.size() * sizeof(float), {-1, -1, -1}, {}};
    const Key k = key_of(params);
    // The normal is read only when lit. The colour is read when unlit or when colour material
    // tracks it. The texture coordinate is read only when textured.
    const bool read[3] = {k.lighting != 0, !k.lighting || k.color_material != 0, k.texture != 0};
    // Dispatches on the field's float count so each copy runs with a fixed size.
    const auto append = [&](std::size_t offset, std::size_t size) {
        switch (size / sizeof(float)) {
            case 2: return append_field<2>(staged_, v, count, offset);
            case 3: return append_field<3>(staged_, v, count, offset);
            default: return append_field<4>(staged_, v, count, offset);
        }
    };
    append(offsetof(Vertex, pos), sizeof v->pos);
    // Always keeps the first vertex's value as the constant, and stages an array only when the
    // program reads the field and some vertex differs. For example, 100 vertices all one colour
    // send four floats instead of 400.
    auto stage = [&](int a, std::size_t offset, std::size_t size) {
        const auto field = [&](std::size_t i) { return reinterpret_cast<const char*>(&v[i]) + offset; };
        std::memcpy(d.constants[a], field(0), size);
        bool varies = false;
        for (std::size_t i = 1; i < count && !varies; ++i) varies = std::memcmp(field(i), field(0), size) != 0;
        if (!read[a] || !varies) return;
        d.arrays[a] = long(staged_.size() * sizeof(float));
        append(offset, size);
    };
    // With no vertices there is no first one to read. The constants stay zero and no arrays are
    // staged.
    if (count > 0) {
        stage(0, offsetof(Vertex, normal), sizeof v->normal);
        stage(1, offsetof(Vertex, color), sizeof v->color);
        stage(2, offsetof(Vertex, tex), sizeof v->tex);
    }
    pending_.push_back(d);
    // The indices stay relative to this draw's own vertices: submit points each attribute at the
    // draw's own offsets, so index 0 is its first vertex.
    staged_indices_.insert(staged_indices_.end(), indices, indices + index_count);
    // Primitives are counted from indices, since staged draws are always indexed.
    add_primitives(prim, index_count);
}

// Sends all staged vertices and indices in one upload each, then draws each pending batch in order
// from them.
void WebGLBackend::submit() {
    if (pending_.empty()) return;
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    emscripten_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staged_.size() * sizeof(float)), staged_.data(),
                            GL_STREAM_DRAW);
    emscripten_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_stream_);
    emscripten_glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(staged_indices_.size() * sizeof(unsigned)),
                            staged_indices_.data(), GL_STREAM_DRAW);
    // Records what this flush sent, for the memory figures.
    stream_bytes_ = staged_.size() * sizeof(float) + staged_indices_.size() * sizeof(unsigned);
    // Tracks which of attributes 1 to 3 have their arrays on. All start on, the state the rest of
    // the backend keeps between calls.
    bool on[3] = {true, true, true};
    for (const Pending& d : pending_) {
        // Each batch's program and uniforms are set as it comes up, since consecutive batches can
        // use different programs.
        upload(d.params);  // binds programs and textures, never buffers
        // Stride 0: each field was staged tightly packed, with no other fields between.
        emscripten_glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(d.positions));
        // Float counts for normal, colour and texture coordinate, in the order of the arrays and
        // constants.
        static constexpr int kSizes[3] = {3, 4, 2};
        for (int a = 0; a < 3; ++a) {
            const GLuint location = GLuint(a + 1);
            if (d.arrays[a] >= 0) {
                if (!on[a]) emscripten_glEnableVertexAttribArray(location);
                emscripten_glVertexAttribPointer(location, kSizes[a], GL_FLOAT, GL_FALSE, 0,
                                                 reinterpret_cast<void*>(d.arrays[a]));
            } else {
                if (on[a]) emscripten_glDisableVertexAttribArray(location);
                // Shorter attributes are padded as GL pads them: z with 0, w with 1. A texture
                // coordinate (s, t) becomes (s, t, 0, 1).
                const float value[4] = {d.constants[a][0], d.constants[a][1], kSizes[a] > 2 ? d.constants[a][2] : 0.f,
                                        kSizes[a] > 3 ? d.constants[a][3] : 1.f};
                // The value outlasts the array being switched on and off: set it only when it changes.
                if (!constant_known_[a] || std::memcmp(value, constant_[a], sizeof value) != 0) {
                    emscripten_glVertexAttrib4fv(location, value);
                    std::memcpy(constant_[a], value, sizeof value);
                    constant_known_[a] = true;
                }
            }
            on[a] = d.arrays[a] >= 0;
        }
        // The offset is in bytes: batch first 30 starts 120 bytes into the index stream.
        emscripten_glDrawElements(mode_of(d.prim), GLsizei(d.count), GL_UNSIGNED_INT,
                                  reinterpret_cast<void*>(d.first * sizeof(unsigned)));
    }
    // The shapes' buffers expect every array on and their own pointers.
    for (int a = 0; a < 3; ++a)
        if (!on[a]) emscripten_glEnableVertexAttribArray(GLuint(a + 1));
    // The pointers now address buffer_ with packed fields, not Vertex records, so the next
    // use_buffer must set them again.
    current_buffer_ = 0;
    pending_.clear();
    // The largest stage this frame is kept for present, which shrinks the stage back towards it.
    frame_peak_ = std::max(frame_peak_, staged_.size());
    frame_index_peak_ = std::max(frame_index_peak_, staged_indices_.size());
    staged_.clear();
    staged_indices_.clear();
}

void WebGLBackend::present() {
    submit();
    // A view that sent far more than this frame did (the whole village, say)
    // leaves its stage behind; it goes back to what this frame needed.
    release_peak(staged_, frame_peak_);
    release_peak(staged_indices_, frame_index_peak_);
    // Peaks start again for the next frame.
    frame_peak_ = frame_index_peak_ = 0;
}

// Only the colour and depth bits of the mask reach the device.
void WebGLBackend::clear(unsigned mask, const float color[4], float depth) {
    submit();
    emscripten_glClearColor(color[0], color[1], color[2], color[3]);
    emscripten_glClearDepthf(depth);
    emscripten_glClear(mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

void WebGLBackend::viewport(int x, int y, int w, int h) {
    submit();
    emscripten_glViewport(x, y, w, h);
}

// Depth test, culling and blending are recorded in state_ so restore can set them again. Other
// capabilities are only passed on.
void WebGLBackend::set_capability(unsigned cap, bool on) {
    submit();
    if (cap == GL_DEPTH_TEST) state_.depth_test = on;
    if (cap == GL_CULL_FACE) state_.cull = on;
    if (cap == GL_BLEND) state_.blend = on;
    if (on)
        emscripten_glEnable(cap);
    else
        emscripten_glDisable(cap);
}

void WebGLBackend::depth_func(unsigned func) {
    submit();
    // Recorded for restore.
    state_.depth_func = func;
    emscripten_glDepthFunc(func);
}
void WebGLBackend::depth_mask(bool on) {
    submit();
    // Recorded for restore.
    state_.depth_mask = on;
    emscripten_glDepthMask(on);
}
void WebGLBackend::color_mask(bool r, bool g, bool b, bool a) {
    submit();
    // Recorded for restore.
    state_.color_mask[0] = r, state_.color_mask[1] = g, state_.color_mask[2] = b, state_.color_mask[3] = a;
    emscripten_glColorMask(r, g, b, a);
}
void WebGLBackend::cull_face(unsigned face) {
    submit();
    emscripten_glCullFace(face);
}
void WebGLBackend::front_face(unsigned dir) {
    submit();
    emscripten_glFrontFace(dir);
}
void WebGLBackend::blend_func(unsigned src, unsigned dst) {
    submit();
    emscripten_glBlendFunc(src, dst);
}
void WebGLBackend::line_width(float w) {
    submit();
    emscripten_glLineWidth(w);
}

// Flushes first, as every device call here does, so staged draws keep their place ahead of it.
unsigned WebGLBackend::create_texture() {
    submit();
    GLuint id = 0;
    emscripten_glGenTextures(1, &id);
    return id;
}

void WebGLBackend::delete_texture(unsigned id) {
    submit();
    // Forgets the binding, so a texture later given the same id is bound again rather than assumed
    // bound.
    if (bound_texture_ == id) bound_texture_ = 0;
    emscripten_glDeleteTextures(1, &id);
}

void WebGLBackend::upload_texture(unsigned id, int level, int width, int height, const unsigned char* rgba) {
    submit();
    emscripten_glBindTexture(GL_TEXTURE_2D, id);
    // Recorded so upload does not rebind the same texture for the next draw.
    bound_texture_ = id;
    // Pixel rows are read with no padding between them.
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    emscripten_glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void WebGLBackend::texture_params(unsigned id, unsigned min_filter, unsigned mag_filter, unsigned wrap_s,
                                  unsigned wrap_t) {
    submit();
    emscripten_glBindTexture(GL_TEXTURE_2D, id);
    bound_texture_ = id;
    // WebGL has no GL_CLAMP (border colour); edge clamping is its nearest.
    auto wrap = [](unsigned w) { return w == GL_CLAMP ? unsigned(GL_CLAMP_TO_EDGE) : w; };
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(min_filter));
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(mag_filter));
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap(wrap_s)));
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap(wrap_t)));
}

// Flushes staged draws like the other device calls, though the query changes nothing.
int WebGLBackend::max_texture_size() {
    submit();
    GLint v = 0;
    emscripten_glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
    return v;
}

void WebGLBackend::finish() {
    submit();
    emscripten_glFinish();
}

// Drops every cache the backend keeps of device state, so the next program use, buffer bind,
// texture bind and constant attribute are all sent again. It also sets the recorded switches and
// depth and colour settings once more.
void WebGLBackend::restore() {
    std::fill(std::begin(constant_known_), std::end(constant_known_), false);
    current_program_ = 0;
    current_buffer_ = 0;
    bound_texture_ = 0;
    // Only the texture coordinate array is switched on here. Draw_buffer and submit switch arrays
    // 1 to 3 back on after their own draws.
    emscripten_glEnableVertexAttribArray(3);
    auto set = [](GLenum cap, bool on) { on ? emscripten_glEnable(cap) : emscripten_glDisable(cap); };
    set(GL_CULL_FACE, state_.cull);
    set(GL_BLEND, state_.blend);
    set(GL_DEPTH_TEST, state_.depth_test);
    emscripten_glDepthFunc(state_.depth_func);
    emscripten_glDepthMask(state_.depth_mask);
    emscripten_glColorMask(state_.color_mask[0], state_.color_mask[1], state_.color_mask[2], state_.color_mask[3]);
}

}  // namespace ff
