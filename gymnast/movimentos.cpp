// The movements of the body. Each stage is a frame count, a camera step and
// rows of (joint or variable, frames, change), applied in the listed order
// every frame; then the frame is drawn.
#include <climits>
#include <cstddef>
#include <optional>

#include "corpo.h"
#include "estado.h"
#include "ritmo.h"

namespace gymnast {

namespace {

// A row's tipo when it applies in either direction.
constexpr std::optional<Sentido> kQualquerSentido = std::nullopt;
// The tipo of the stages that turn nothing: its direction factor is 0, and
// only the rows for either direction apply.
constexpr std::optional<Sentido> kSemSentido = std::nullopt;

// Which frames (i, inclusive) and which tipo a row applies to.
struct Quando {
    // Frames before de are skipped; 0 lets the row start on the first frame.
    int de = 0;
    // INT_MAX leaves the row with no last frame.
    int ate = INT_MAX;
    // With kQualquerSentido the row matches any tipo, including kSemSentido, since both are
    // nullopt.
    std::optional<Sentido> tipo = kQualquerSentido;
};
constexpr Quando sempre{};
// Both bounds are inclusive: ate(17) covers frames 0 to 17, which is 18 frames.
constexpr Quando ate(int i) { return {0, i, kQualquerSentido}; }
constexpr Quando desde(int i) { return {i, INT_MAX, kQualquerSentido}; }
constexpr Quando quadros(int de, int ate_) { return {de, ate_, kQualquerSentido}; }
constexpr Quando em(int i) { return {i, i, kQualquerSentido}; }
// Every frame, but only when the movement runs in direction s.
constexpr Quando tipo(Sentido s) { return {0, INT_MAX, s}; }

enum class Acao {
    Soma,     // add the amount
    SomaDir,  // add the amount times the direction factor d
    Fixa,     // set to the amount
};

// A joint, stepped through its mirror, or a variable stepped directly.
struct Alvo {
    // Read only when direta is null.
    Junta junta;
    // When set, the float is changed in place and skips the mirror and the body.
    float* direta;
};
constexpr Alvo J(Junta j) { return {j, nullptr}; }
// The Cabeca joint here is only filler, never read, because direta is not null.
constexpr Alvo D(float* v) { return {Junta::Cabeca, v}; }

// For Fixa, valor is the value set; for Soma and SomaDir it is the change for one frame.
struct Passo {
    Alvo alvo;
    Quando quando;
    Acao acao;
    double valor;
};

// Passed to movecamera unchanged every frame: the d values are added and the c values set the
// switches.
struct Camera {
    float dx, dy, dz;
    int cx, cy, cz;
};

// A view over a static array; an empty table (n = 0) applies nothing.
struct Tabela {
    const Passo* passos = nullptr;
    std::size_t n = 0;
};
// N is taken from the array, so the row count cannot drift from the table.
template <std::size_t N>
constexpr Tabela tabela(const Passo (&passos)[N]) {
    return {passos, N};
}

// A stage applies its tables in order; most have one.
struct Etapa {
    // Frames are numbered 0 to quadros - 1, which is what the Quando bounds refer to.
    int quadros;
    Camera camera;
    // A second table, when there is one, runs after the first within the same frame.
    Tabela tabelas[2];
};

// The one-table form leaves the second table empty.
template <std::size_t N>
constexpr Etapa etapa(int quadros_, Camera camera, const Passo (&passos)[N]) {
    return {quadros_, camera, {tabela(passos), {}}};
}
// Used by kEtapaGira, where the arm swing runs before the turn.
template <std::size_t N, std::size_t M>
constexpr Etapa etapa(int quadros_, Camera camera, const Passo (&primeiro)[N], const Passo (&depois)[M]) {
    return {quadros_, camera, {tabela(primeiro), tabela(depois)}};
}

constexpr Alvo Cabeca = J(Junta::Cabeca);
constexpr Alvo BracoDir = J(Junta::BracoDir), BracoDirAb = J(Junta::BracoDirAb), BracoDirExt = J(Junta::BracoDirExt);
constexpr Alvo BracoEsq = J(Junta::BracoEsq), BracoEsqAb = J(Junta::BracoEsqAb), BracoEsqExt = J(Junta::BracoEsqExt);
constexpr Alvo PernaDir = J(Junta::PernaDir), PernaDirAb = J(Junta::PernaDirAb), PernaDirExt = J(Junta::PernaDirExt);
constexpr Alvo PernaEsq = J(Junta::PernaEsq), PernaEsqAb = J(Junta::PernaEsqAb), PernaEsqExt = J(Junta::PernaEsqExt);
// D stores the variable's address, so each row steps the shared state that the rest of the program
// reads.
constexpr Alvo AngTronco = D(&angTronco);
constexpr Alvo AltGin = D(&altGin);
constexpr Alvo ProfuGin = D(&profuGin);
constexpr Alvo Zoom = D(&zoom);

// Short names keep each table row on one line.
constexpr Acao S = Acao::Soma, Sd = Acao::SomaDir, F = Acao::Fixa;

// ---------------------------------------------------------------- somersault

const Passo kAgacha[] = {
    {BracoEsq,    sempre,            S, -1},
    {BracoEsqExt, sempre,            S, -2},
    {BracoEsqAb,  sempre,            S, +0.1},
    {BracoDir,    sempre,            S, -1},
    {BracoDirExt, sempre,            S, -2},
    {BracoDirAb,  sempre,            S, +0.1},
    {PernaEsq,    sempre,            S, -1.4},
    {PernaEsqExt, sempre,            S, +1.8},
    {PernaDir,    sempre,            S, -1.4},
    {PernaDirExt, sempre,            S, +1.8},
    {Cabeca,      tipo(kParaTras),   S, +0.4},
    {Cabeca,      tipo(kParaFrente), S, -0.4},
    {AltGin,      desde(11),         S, -0.03},
    {AltGin,      desde(31),         S, -0.047},
    {ProfuGin,    sempre,            S, -0.045},
};

// The head is stepped with the direction factor every frame, then set to 0 on frame 21. That is
// the last of the stage's 22 frames, and because the Fixa row follows the Sd row it wins.
const Passo kSalta[] = {
    {BracoEsq,    sempre, S,  +1},
    {BracoEsqExt, sempre, S,  +2},
    {BracoDir,    sempre, S,  +1},
    {BracoDirExt, sempre, S,  +2},
    {PernaEsq,    sempre, S,  +2.8},
    {PernaEsqExt, sempre, S,  -3.6},
    {PernaDir,    sempre, S,  +2.8},
    {PernaDirExt, sempre, S,  -3.6},
    {AngTronco,   sempre, Sd, -2},
    {Cabeca,      sempre, Sd, -0.85},
    {Cabeca,      em(21), F,  0},
    {AltGin,      sempre, S,  +0.3},
};

// Both turns: the arms swing up for 18 frames, then are set straight.
const Passo kBracosDoGiro[] = {
    {BracoEsq,    ate(17), S, +1.25},
    {BracoEsqExt, ate(17), S, +2.5},
    {BracoDir,    ate(17), S, +1.25},
    {BracoDirExt, ate(17), S, +2.5},
    {BracoEsq,    em(18),  F, 0},
    {BracoEsqExt, em(18),  F, 0},
    {BracoDir,    em(18),  F, 0},
    {BracoDirExt, em(18),  F, 0},
};

// Over kEtapaGira's 90 frames with kParaTras (d = 1), the trunk turns 14 × -1.875 + 76 × -3.75 =
// -311.25. With kParaFrente it turns the other way.
const Passo kGira[] = {
    {AngTronco,   ate(13),   Sd, -1.875},
    {AngTronco,   desde(14), Sd, -3.75},
    {PernaEsq,    ate(44),   Sd, -5.4},
    {PernaDir,    ate(44),   Sd, -5.4},
    {PernaEsq,    desde(45), Sd, -2.6},
    {PernaDir,    desde(45), Sd, -2.6},
};

// The drop in height is 20 × 0.265 + 25 × 0.06 = 6.8 over the 45 frames.
const Passo kChegada[] = {
    {BracoEsqAb,  sempre,    S, +0.2},
    {BracoDirAb,  sempre,    S, +0.2},
    {PernaEsq,    sempre,    S, -1.4},
    {PernaEsqExt, sempre,    S, +1.8},
    {PernaDir,    sempre,    S, -1.4},
    {PernaDirExt, sempre,    S, +1.8},
    {AltGin,      ate(19),   S, -0.265},
    {AltGin,      desde(20), S, -0.06},
};

// On frame 44 the add runs first and the set to 90 follows, so the arms end at exactly 90 whatever
// the earlier frames summed to.
const Passo kDesagacha[] = {
    {BracoEsqAb,  sempre,          S,  +1.7},
    {BracoDirAb,  sempre,          S,  +1.7},
    {BracoEsqAb,  em(44),          F,  90},
    {BracoDirAb,  em(44),          F,  90},  // arms held out sideways
    {AngTronco,   sempre,          Sd, -0.1},
    {PernaEsq,    sempre,          S,  +1.4},
    {PernaEsqExt, sempre,          S,  -1.8},
    {PernaDir,    sempre,          S,  +1.4},
    {PernaDirExt, sempre,          S,  -1.8},
    {AltGin,      ate(9),          S,  +0.08},
    {AltGin,      quadros(10, 19), S,  +0.06},
    {AltGin,      desde(20),       S,  +0.025},
    {ProfuGin,    sempre,          S,  +0.03},
};

// Each stage steps the camera on every frame, before its rows.
const Etapa kEtapaAgacha = etapa(45, {1, 0, 0, 1, 0, 0}, kAgacha);
const Etapa kEtapaSalta = etapa(22, {0, 0, 0, 1, 0, 0}, kSalta);
// The same 90 frames; the arm table runs before the turn table on every frame.
const Etapa kEtapaGira = etapa(90, {-0.4f, 2, 0, 1, 1, 0}, kBracosDoGiro, kGira);
const Etapa kEtapaChegada = etapa(45, {-0.4f, 2, 0, 1, 1, 0}, kChegada);
const Etapa kEtapaDesagacha = etapa(45, {-0.05f, 2, 0, 1, 1, 0}, kDesagacha);

// ---------------------------------------------------------------- fall

const Passo kGiraQueda[] = {
    {AngTronco,  ate(13),   S, -1.875},
    {AngTronco,  desde(14), S, -4.2},
    {PernaEsq,   ate(44),   S, -5.4},
    {PernaDir,   ate(44),   S, -5.4},
    {PernaEsq,   desde(45), S, -3.2},
    {PernaDir,   desde(45), S, -3.2},
    {PernaEsqAb, desde(45), S, +0.1},
    {PernaDirAb, desde(45), S, +0.15},
};

// The arms flail while turning: one table while the flag is up, one while it is down.
const Passo kAgitaBracos[] = {
    {BracoDirAb, sempre,    S, +1.5},
    {BracoEsqAb, ate(22),   S, +1.3},
    {BracoEsqAb, desde(23), S, -1.5},
};
const Passo kBaixaBracos[] = {
    {BracoDirAb, sempre,    S, -1.5},
    {BracoEsqAb, sempre,    S, +1.7},
    {BracoDirAb, desde(81), S, +1.7},
    {BracoEsqAb, desde(81), S, +1.2},
};

// Always run with kParaTras, and its rows are plain Soma, so the direction factor plays no part.
const Passo kChegadaQueda[] = {
    {BracoEsqAb,  sempre,    S, +1.5},
    {BracoDirAb,  sempre,    S, +1.5},
    {PernaEsq,    sempre,    S, -1.4},
    {PernaEsqExt, sempre,    S, +1.8},
    {PernaDir,    sempre,    S, -1.4},
    {PernaDirExt, sempre,    S, +1.8},
    {AltGin,      ate(19),   S, -0.365},
    {AltGin,      desde(20), S, -0.08},
};

// Two phases; the knees unbend at different rates on purpose.
const Passo kDesagachaQueda[] = {
    {BracoEsqAb,  ate(29),   S, +0.5},
    {BracoDirAb,  ate(29),   S, +2.266},
    {AngTronco,   ate(29),   S, -1},
    {PernaEsq,    ate(29),   S, -1.33},
    {PernaEsqExt, ate(29),   S, -2.399},
    {PernaDir,    ate(29),   S, -1.33},
    {PernaDirExt, ate(29),   S, -1.399},
    {AltGin,      ate(29),   S, -0.133},
    {ProfuGin,    ate(29),   S, +0.03},
    {Cabeca,      desde(30), S, +2},
    {PernaEsq,    desde(30), S, -1.5},
    {PernaDir,    desde(30), S, -1.5},
    {PernaEsqAb,  desde(30), S, +0.4},
    {PernaDirAb,  desde(30), S, +0.6},
    {AngTronco,   desde(30), S, -1.5},
    {AltGin,      desde(30), S, -0.04},
};

// Frame count for giraqueda's own loop, which picks its arm table frame by frame and so cannot use
// executa.
constexpr int kQuadrosGiraQueda = 90;
constexpr Camera kCameraGiraQueda{-0.4f, 1, 0, 1, 1, 0};
// Same camera step as the somersault's landing, except dy is 1 instead of 2.
const Etapa kEtapaChegadaQueda = etapa(45, {-0.4f, 1, 0, 1, 1, 0}, kChegadaQueda);
const Etapa kEtapaDesagachaQueda = etapa(45, {-0.2f, 1, 0, 1, 1, 0}, kDesagachaQueda);

// ---------------------------------------------------------------- wave and routine

// Only the right arm: down 60 degrees, then four swings up and down. No camera step.
const Passo kTchau[] = {
    {BracoDirAb, ate(19),           S, -3},
    {BracoDirAb, quadros(20, 40),   S, +2.5},
    {BracoDirAb, quadros(41, 59),   S, -2.5},
    {BracoDirAb, quadros(60, 80),   S, +2.5},
    {BracoDirAb, quadros(81, 99),   S, -2.5},
    {BracoDirAb, quadros(100, 120), S, +2.5},
    {BracoDirAb, quadros(121, 139), S, -2.5},
    {BracoDirAb, quadros(140, 160), S, +2.5},
    {BracoDirAb, quadros(161, 179), S, -2.5},
};
// Frames 0 to 179 cover every kTchau row once. The 20 frames at -3 give -60. Each swing is 21
// frames up (+52.5) and 19 down (-47.5), a net +5, so after four swings the arm ends 40 below
// where it started.
constexpr int kQuadrosTchau = 180;

// The closing flight: the camera circles and pulls back, then winds back
// its tilt while the scene is pushed past the viewer.
const Passo kCameraExclusiva[] = {{Zoom, sempre, S, +0.1}};
// Zoom grows by 180 × 0.1 = 18 during the flight, while the camera's dx adds 180 × 0.6 = 108.
const Etapa kEtapaCameraExclusiva = etapa(180, {0.6f, 1, 0, 1, 1, 0}, kCameraExclusiva);

// In the final 300 frames zoom grows by 0.3 on frames 91 to 299, a total of 209 × 0.3 = 62.7.
constexpr int kQuadrosFinais = 300;
constexpr int kZoomFinalDesde = 91;
constexpr double kZoomFinal = 0.3;
// dx gets -0.6 on frames 0 to 179, which is -108 and cancels the flight's +108.
constexpr int kCameraFinalAte = 179;
constexpr Camera kCameraFinal{-0.6f, 0, 0, 1, 0, 0};

// The routine's pauses keep the proportions of their busy-wait counts, at 1 ns an iteration.
constexpr long long kPausaCurta = 10'000'000;
// At 1e-9 s an iteration, the short, medium and long pauses last 0.01 s, 0.1 s and 1 s.
constexpr long long kPausaMedia = 100'000'000;
constexpr long long kPausaLonga = 1'000'000'000;
constexpr double kSegundosPorIteracao = 1e-9;

// ---------------------------------------------------------------- running

double direcao(std::optional<Sentido> tipo) { return !tipo ? 0 : *tipo == kParaTras ? 1 : -1; }

// A row tied to one direction matches only that direction, and never kSemSentido. For example,
// tipo(kParaTras) at tipo kParaFrente fails.
bool vale(const Quando& q, int i, std::optional<Sentido> tipo) {
    return q.de <= i && i <= q.ate && (q.tipo == kQualquerSentido || q.tipo == tipo);
}

// Direct variables are summed in double and then rounded to float; joints go through fixa or
// passo.
void aplicaPasso(const Passo& p, double d) {
    // d is 1 for kParaTras, -1 for kParaFrente and 0 for no direction, so a SomaDir row under
    // kSemSentido adds nothing.
    const double quanto = p.acao == Acao::SomaDir ? p.valor * d : p.valor;
    if (p.alvo.direta != nullptr) {
        float& v = *p.alvo.direta;
        v = p.acao == Acao::Fixa ? static_cast<float>(quanto) : static_cast<float>(static_cast<double>(v) + quanto);
    } else if (p.acao == Acao::Fixa) {
        fixa(p.alvo.junta, static_cast<float>(quanto));
    } else {
        passo(p.alvo.junta, quanto);
    }
}

// Rows run in table order, so a later row sees what earlier rows left, as the Fixa rows need.
void aplicaPassos(const Tabela& t, int i, std::optional<Sentido> tipo) {
    const double d = direcao(tipo);
    for (std::size_t k = 0; k < t.n; ++k)
        if (vale(t.passos[k].quando, i, tipo)) aplicaPasso(t.passos[k], d);
}

// Lets a movement pass a raw row array without building a Tabela.
template <std::size_t N>
void aplicaPassos(const Passo (&passos)[N], int i, std::optional<Sentido> tipo) {
    aplicaPassos(tabela(passos), i, tipo);
}

// kPausaLonga becomes r.espera(1.0).
void pausa(Ritmo& r, long long iteracoes) { r.espera(static_cast<double>(iteracoes) * kSegundosPorIteracao); }

// The flailing flag after frame i: frames 38, 50 and 65 keep the previous value.
bool agita(int i, bool antes) {
    // Frames 0 to 18 keep the starting value; giraqueda starts it true, so the arms flail from
    // frame 0.
    if (19 <= i && i <= 37) return true;
    if (39 <= i && i <= 49) return false;
    if (51 <= i && i <= 64) return true;
    if (i >= 66) return false;
    // At frame 38 the flag is still true from frame 37, so flailing lasts one frame longer; at 50
    // it stays false, and at 65 it stays true.
    return antes;
}

// For each frame: camera step, then the tables, then r.quadro draws the frame, so each drawn frame
// already shows that frame's steps.
void executa(Corpo& c, const Etapa& e, std::optional<Sentido> tipo, Ritmo& r) {
    for (int i = 0; i < e.quadros; ++i) {
        c.movecamera(e.camera.dx, e.camera.dy, e.camera.dz, e.camera.cx, e.camera.cy, e.camera.cz);
        for (const Tabela& t : e.tabelas) aplicaPassos(t, i, tipo);
        r.quadro();
    }
}

}  // namespace

// The crouch always starts from altGin 0, whatever the last movement left.
void Corpo::agacha(Sentido tipo, Ritmo& r) {
    altGin = 0;
    executa(*this, kEtapaAgacha, tipo, r);
}
void Corpo::salta(Sentido tipo, Ritmo& r) { executa(*this, kEtapaSalta, tipo, r); }
void Corpo::gira(Sentido tipo, Ritmo& r) { executa(*this, kEtapaGira, tipo, r); }
void Corpo::chegada(Sentido tipo, Ritmo& r) { executa(*this, kEtapaChegada, tipo, r); }
void Corpo::desagacha(Sentido tipo, Ritmo& r) { executa(*this, kEtapaDesagacha, tipo, r); }

void Corpo::giraqueda(Ritmo& r) {
    bool agitando = true;
    for (int i = 0; i < kQuadrosGiraQueda; ++i) {
        const Camera& k = kCameraGiraQueda;
        movecamera(k.dx, k.dy, k.dz, k.cx, k.cy, k.cz);
        // These rows carry no tipo, so kParaTras does not change them.
        aplicaPassos(kBracosDoGiro, i, kParaTras);
        // The flag is updated before choosing, so frame i uses the value for i.
        agitando = agita(i, agitando);
        if (agitando)
            aplicaPassos(kAgitaBracos, i, kParaTras);
        else
            aplicaPassos(kBaixaBracos, i, kParaTras);
        aplicaPassos(kGiraQueda, i, kParaTras);
        r.quadro();
    }
}
void Corpo::chegadaqueda(Ritmo& r) { executa(*this, kEtapaChegadaQueda, kParaTras, r); }
void Corpo::desagachaqueda(Ritmo& r) { executa(*this, kEtapaDesagachaQueda, kParaTras, r); }

void Corpo::tchau(Ritmo& r) {
    // No camera step and no direction: only the right arm moves.
    for (int i = 0; i < kQuadrosTchau; ++i) {
        aplicaPassos(kTchau, i, kSemSentido);
        r.quadro();
    }
}

// The two resets draw one frame each and put the pose and then the camera back at rest, so every
// somersault starts the same way.
void Corpo::mortal(Sentido tipo, Ritmo& r) {
    original(false, r);
    original(true, r);
    agacha(tipo, r);
    salta(tipo, r);
    gira(tipo, r);
    chegada(tipo, r);
    desagacha(tipo, r);
}

// Opens like a backward somersault, then switches to the fall's turn, landing and rise.
void Corpo::queda(Ritmo& r) {
    original(false, r);
    original(true, r);
    agacha(kParaTras, r);
    salta(kParaTras, r);
    giraqueda(r);
    chegadaqueda(r);
    desagachaqueda(r);
}

// Runs a backward somersault, then a forward one, then the fall, then the camera flight, the wave
// and the final pull-back, with pauses between them.
void Corpo::animacao(Ritmo& r) {
    original(false, r);
    original(true, r);
    pausa(r, kPausaCurta);
    mortal(kParaTras, r);
    pausa(r, kPausaLonga);

    original(false, r);
    original(true, r);
    pausa(r, kPausaMedia);
    mortal(kParaFrente, r);
    pausa(r, kPausaLonga);

    original(false, r);
    original(true, r);
    pausa(r, kPausaMedia);
    queda(r);
    pausa(r, kPausaMedia);

    // kSemSentido: the flight's single zoom row applies in either direction.
    executa(*this, kEtapaCameraExclusiva, kSemSentido, r);
    tchau(r);
    mula = 1;

    for (int i = 0; i < kQuadrosFinais; ++i) {
        // Summed in double and then stored as float, like the rows applied by aplicaPasso.
        if (i >= kZoomFinalDesde) zoom = static_cast<float>(static_cast<double>(zoom) + kZoomFinal);
        if (i <= kCameraFinalAte) movecamera(kCameraFinal.dx, kCameraFinal.dy, kCameraFinal.dz, kCameraFinal.cx,
                                             kCameraFinal.cy, kCameraFinal.cz);
        // One frame is drawn for each of the 300 steps, including the frames after the camera has
        // stopped.
        r.quadro();
    }
}

}  // namespace gymnast
