// Fast section evaluation by column sums (see column_sums.h).
#include "solver/response/column_sums.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define RZ_WIDE_VECTORS 1
#endif

#include "solver/laws/laws.h"
#include "solver/response/strain_state.h"

namespace rz {
namespace {

// Range boundaries and parabola constants of the concrete laws.
using Bounds = ConcreteLawBounds;

constexpr double kInfinity = HUGE_VAL;

// One branch of the concrete law with its stress in power form,
// p0 + p1 * eps + p2 * eps^2, or the Mander curve of law 8.
struct Branch : ConcreteBranch {
    double p0 = 0, p1 = 0, p2 = 0;
};

constexpr int kMaxBranches = kMaxConcreteBranches;
constexpr int kMaxCuts = 2 * kMaxBranches;
constexpr int kMaxSegments = 2 * kMaxCuts + 1;

// A concrete law as ordered branches (the first that holds a strain gives its
// stress), and the runs of the strain axis that carry stress. The strain axis
// is cut at the distinct range ends t_0 < t_1 < ...; segment 2k is the open
// interval (t_(k-1), t_k), segment 2k+1 the point t_k. A run is a sequence of
// segments [first, last] that belong to one branch.
struct BranchedLaw {
    int branchCount = 0;
    Branch branch[kMaxBranches];
    int cutCount = 0;
    double cut[kMaxCuts];
    int runCount = 0;
    int runFirst[kMaxSegments], runLast[kMaxSegments], runBranch[kMaxSegments];
    ConcreteBranches stated;   // the law as stated (law 8: its curve)
    ManderPieces* pieces = nullptr;   // law 8's cubic pieces
};

// The branches of the concrete law in the order the law tests them, each
// with its stress in power form.
void concreteBranches(const MaterialLaw& l, BranchedLaw& law) {
    law.stated = rz::concreteBranches(l);
    for (int k = 0; k < law.stated.count; ++k) {
        const ConcreteBranch& from = law.stated.branch[k];
        Branch& to = law.branch[k];
        static_cast<ConcreteBranch&>(to) = from;
        from.powers(to.p0, to.p1, to.p2);
    }
    law.branchCount = law.stated.count;
}

// The first branch holding every strain of segment s, or -1.
int segmentBranch(const BranchedLaw& law, int s) {
    const int k = s / 2;
    for (int b = 0; b < law.branchCount; ++b) {
        const Branch& br = law.branch[b];
        if (s % 2 == 1) {
            if (br.holds(law.cut[k])) return b;
            continue;
        }
        const double u = k > 0 ? law.cut[k - 1] : -kInfinity;
        const double v = k < law.cutCount ? law.cut[k] : kInfinity;
        // Every strain strictly between two neighbouring cuts: the branch's
        // ends are cuts themselves, so only their values matter here.
        if (br.lo <= u && br.hi >= v) return b;
    }
    return -1;
}

// Cuts the strain axis at the distinct finite range ends of the branches and
// gathers the segments into runs of one branch each.
void buildRuns(BranchedLaw& law) {
    law.cutCount = 0;
    for (int b = 0; b < law.branchCount; ++b) {
        const double ends[2] = {law.branch[b].lo, law.branch[b].hi};
        for (double t : ends) {
            if (!std::isfinite(t)) continue;
            int k = 0;
            while (k < law.cutCount && law.cut[k] < t) ++k;
            if (k < law.cutCount && law.cut[k] == t) continue;
            for (int m = law.cutCount; m > k; --m) law.cut[m] = law.cut[m - 1];
            law.cut[k] = t;
            ++law.cutCount;
        }
    }
    law.runCount = 0;
    const int segments = 2 * law.cutCount + 1;
    int previous = -1;
    for (int s = 0; s < segments; ++s) {
        const int b = segmentBranch(law, s);
        if (b >= 0 && b == previous) {
            law.runLast[law.runCount - 1] = s;
        } else if (b >= 0) {
            law.runFirst[law.runCount] = law.runLast[law.runCount] = s;
            law.runBranch[law.runCount] = b;
            ++law.runCount;
        }
        previous = b;
    }
}

// The trial line over the grid, scaled by q / w so that it gives the signed
// distance (positive on the compressed side) exactly as the cell-by-cell pass
// computes it: a * x + b * y + c, with a * x taken once per column and b * y
// once per row (the cell centres of a column share x, those of a row y).
struct GridLine {
    double a, b, c;
    double h = 0;
    // Strain of the most compressed cell as the cell-by-cell pass sets it:
    // held at epsC when concrete crushing fixed h, so that rounding in d * h
    // never passes the end of the law; no cell is strained beyond it.
    double ceiling = kInfinity;
    double ax[kMaxNd];       // a * x of column i
    double by[kMaxNd];       // b * y of row j
    double dFirst[kMaxNd];   // distance of the first inside cell of column i
    double dLast[kMaxNd];    // distance of the last inside cell of column i

    GridLine(const NeutralAxis& line, const ConcreteGrid& grid) {
        const double scale = line.q / std::sqrt(line.a * line.a + line.b * line.b);
        a = line.a * scale;
        b = line.b * scale;
        c = line.c * scale;
        for (int k = 0; k < grid.nd; ++k) {
            ax[k] = a * grid.x[k * grid.nd];
            by[k] = b * grid.y[k];
        }
    }
    double distance(int i, int j) const { return ax[i] + by[j] + c; }
    // Strain of a cell as the cell-by-cell pass sets it, from its distance.
    double strain(double d) const { return std::min(d * h, ceiling); }
};

// One column of the grid seen in order of rising strain: position p runs over
// the rows from the least to the most strained cell.
struct Column {
    const GridLine& line;
    int i;
    int nd;
    bool falling;      // strain falls with j: position p is row nd - 1 - p
    double first;      // linear model of the strain: first + p / perStep
    double perStep;    // 1 / strain step between rows, 0 when the strain is uniform

    int row(int p) const { return falling ? nd - 1 - p : p; }
    double strain(int p) const { return line.strain(line.distance(i, row(p))); }

    // Positions from..to-1 whose strain is below t, and below or at t, as
    // counts from `from`: the linear model's guess, settled on the exact
    // strains.
    void partition(double t, int from, int to, int& below, int& belowOrAt) const {
        int p = from;
        const double guess = std::ceil((t - first) * perStep);
        if (guess > from) p = guess < to ? int(guess) : to;
        while (p > from && strain(p - 1) >= t) --p;
        double e = kInfinity;
        while (p < to && (e = strain(p)) < t) ++p;
        below = p;
        while (p < to && e == t) e = ++p < to ? strain(p) : kInfinity;
        belowOrAt = p;
    }
};

// Sums of stress and of stress * j over the inside cells of one column.
struct ColumnSums {
    double force = 0;       // sum of stress
    double rowMoment = 0;   // sum of stress * j
};

using Powers = FastSection::Powers;

Powers difference(const Powers& to, const Powers& from) {
    return Powers{to.s0 - from.s0, to.s1 - from.s1, to.s2 - from.s2, to.s3 - from.s3};
}

// Mander's curve and its slope d(stress) / d(strain), from x^r with
// x = eps / eps0: the power is taken once for both.
double manderFromPower(double fcc, double eps0, double r, double eps, double xr) {
    return fcc * (eps / eps0) * r / (r - 1 + xr);
}

double manderSlopeFromPower(double fcc, double eps0, double r, double xr) {
    const double denominator = r - 1 + xr;
    return fcc * r * (r - 1) * (1 - xr) / (denominator * denominator) / eps0;
}

// Stress of law 8 at a strain beyond its cubic pieces.
double manderStress(const BranchedLaw& law, double eps) { return law.stated.mander(eps); }

// Sets the pieces up for the law, none built yet, when they were built for
// another one.
void prepareManderPieces(const MaterialLaw& l, ManderPieces& m) {
    if (m.forLaw && m.fcc == l.E1 && m.eps0 == l.eps1 && m.Ec == l.E2) return;
    m.fcc = l.E1;
    m.eps0 = l.eps1;
    m.Ec = l.E2;
    m.forLaw = true;
    m.built = 0;
    m.r = l.E2 / (l.E2 - l.E1 / l.eps1);
    m.start = Bounds::kManderStartStrain;
    m.perStrain = 1 / (kManderSpanOverEps0 * std::fabs(l.eps1) / kManderPieces);
}

// Builds the pieces up to the one holding piece coordinate u (a block of
// them at a time): a real power per piece end, so only the strains an
// analysis reaches are paid for. Each piece is the same whether built early
// or late.
void extendManderPieces(ManderPieces& m, double u) {
    constexpr int kBlock = 1024;
    u = std::max(u, 0.0);   // piece 0 also holds coordinates rounded below 0
    if (!(u >= m.built)) return;
    const int upTo = std::min(kManderPieces, (int(std::min(u, double(kManderPieces))) / kBlock + 1) * kBlock);
    const double step = kManderSpanOverEps0 * std::fabs(m.eps0) / kManderPieces;
    // Curve value and slope (per piece) at the end of piece k - 1, the start of piece k.
    const auto node = [&](int k, double& f, double& d) {
        const double e = m.start + k * step;
        const double xr = std::pow(e / m.eps0, m.r);
        f = manderFromPower(m.fcc, m.eps0, m.r, e, xr);
        d = step * manderSlopeFromPower(m.fcc, m.eps0, m.r, xr);
    };
    double f0, d0;
    node(m.built, f0, d0);
    for (int k = m.built; k < upTo; ++k) {
        double f1, d1;
        node(k + 1, f1, d1);
        m.piece[k] = {f0, d0, 3 * (f1 - f0) - 2 * d0 - d1, 2 * (f0 - f1) + d0 + d1};
        f0 = f1;
        d0 = d1;
    }
    m.built = upTo;
}

// Segment of the strain axis holding strain e.
int segmentOf(const BranchedLaw& law, double e) {
    int k = 0;
    while (k < law.cutCount && law.cut[k] < e) ++k;
    return (k < law.cutCount && law.cut[k] == e) ? 2 * k + 1 : 2 * k;
}

// Stress of one cell at strain eps: the branch holding eps, zero outside
// every branch.
double branchStress(const BranchedLaw& law, double eps) {
    const int s = segmentOf(law, eps);
    for (int r = 0; r < law.runCount; ++r) {
        if (s < law.runFirst[r] || s > law.runLast[r]) continue;
        const Branch& b = law.branch[law.runBranch[r]];
        if (b.form == ConcreteBranch::Form::Mander) return manderStress(law, eps);
        return b.p0 + (b.p1 + b.p2 * eps) * eps;
    }
    return 0;
}

// Law 8 over rows j .. jTo - 1, one cell at a time.
void sumOnPiecesOneByOne(const ManderPieces& m, const double* inside, double u0, double du, int j,
                         int jTo, bool withMoments, ColumnSums& sums) {
    for (; j < jTo; ++j) {
        const double stress = m.at(u0 + du * j) * inside[j];
        sums.force += stress;
        if (withMoments) sums.rowMoment += stress * j;
    }
}

#if defined(RZ_WIDE_VECTORS)
// Stress of four cells at piece coordinates `u`, from the pieces numbered
// `piece` (int(u), clamped to the table by the caller where a lane may run
// past it). The cubic is taken in ManderPieces::at's order with fused
// multiply-adds, which round once where at rounds twice: a stress differs
// from at's by a unit in the last place at most.
__attribute__((target("avx2,fma"), always_inline)) inline __m256d fourStresses(
    const ManderPieces& m, __m256d u, __m128i piece) {
    const __m256d t = _mm256_sub_pd(u, _mm256_cvtepi32_pd(piece));
    // Byte offsets of the four pieces, read back one by one as addresses.
    alignas(32) long long offset[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset),
                       _mm256_slli_epi64(_mm256_cvtepi32_epi64(piece), 5));
    static_assert(sizeof(ManderPieces::Cubic) == 32, "a piece is four doubles");
    const char* table = reinterpret_cast<const char*>(m.piece);
    const __m256d p0 = _mm256_loadu_pd(reinterpret_cast<const double*>(table + offset[0]));
    const __m256d p1 = _mm256_loadu_pd(reinterpret_cast<const double*>(table + offset[1]));
    const __m256d p2 = _mm256_loadu_pd(reinterpret_cast<const double*>(table + offset[2]));
    const __m256d p3 = _mm256_loadu_pd(reinterpret_cast<const double*>(table + offset[3]));
    // (c0 c1 c2 c3) of four pieces into c0 of the four, c1 of the four, ...
    const __m256d even01 = _mm256_unpacklo_pd(p0, p1), odd01 = _mm256_unpackhi_pd(p0, p1);
    const __m256d even23 = _mm256_unpacklo_pd(p2, p3), odd23 = _mm256_unpackhi_pd(p2, p3);
    const __m256d c0 = _mm256_permute2f128_pd(even01, even23, 0x20);
    const __m256d c2 = _mm256_permute2f128_pd(even01, even23, 0x31);
    const __m256d c1 = _mm256_permute2f128_pd(odd01, odd23, 0x20);
    const __m256d c3 = _mm256_permute2f128_pd(odd01, odd23, 0x31);
    __m256d stress = _mm256_fmadd_pd(t, c3, c2);
    stress = _mm256_fmadd_pd(t, stress, c1);
    return _mm256_fmadd_pd(t, stress, c0);
}

// Four rows at a time on processors with 256-bit vectors of doubles: the four
// pieces are loaded whole and turned into one vector per coefficient; only
// the summation order differs from the one-by-one sum. The last rows of the
// range fill a group of four whose lanes past jTo read no flag and add
// nothing.
template <bool kWithMoments>
__attribute__((target("avx2,fma"))) void sumOnPiecesByFours(const ManderPieces& m,
                                                        const double* inside, double u0,
                                                        double du, int jFrom, int jTo,
                                                        ColumnSums& sums) {
    __m256d force = _mm256_setzero_pd(), rowMoment = _mm256_setzero_pd();
    const __m256d four = _mm256_set1_pd(4), origin = _mm256_set1_pd(u0),
                  perRow = _mm256_set1_pd(du);
    __m256d rows = _mm256_add_pd(_mm256_set1_pd(jFrom), _mm256_set_pd(3, 2, 1, 0));
    int j = jFrom;
    for (; j + 3 < jTo; j += 4) {
        const __m256d u = _mm256_add_pd(origin, _mm256_mul_pd(perRow, rows));
        const __m256d stress = _mm256_mul_pd(fourStresses(m, u, _mm256_cvttpd_epi32(u)),
                                             _mm256_loadu_pd(inside + j));
        force = _mm256_add_pd(force, stress);
        if constexpr (kWithMoments) rowMoment = _mm256_add_pd(rowMoment, _mm256_mul_pd(stress, rows));
        rows = _mm256_add_pd(rows, four);
    }
    if (j < jTo) {
        // Lanes of rows before jTo; the others read a built piece and count 0.
        const __m256d taken = _mm256_cmp_pd(rows, _mm256_set1_pd(jTo), _CMP_LT_OQ);
        const __m256d u = _mm256_add_pd(origin, _mm256_mul_pd(perRow, rows));
        const __m128i piece = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(u), _mm_setzero_si128()),
                                            _mm_set1_epi32(m.built - 1));
        const __m256d flags = _mm256_maskload_pd(inside + j, _mm256_castpd_si256(taken));
        const __m256d stress =
            _mm256_and_pd(_mm256_mul_pd(fourStresses(m, u, piece), flags), taken);
        force = _mm256_add_pd(force, stress);
        if constexpr (kWithMoments) rowMoment = _mm256_add_pd(rowMoment, _mm256_mul_pd(stress, rows));
    }
    double f[4], g[4];
    _mm256_storeu_pd(f, force);
    _mm256_storeu_pd(g, rowMoment);
    sums.force += (f[0] + f[1]) + (f[2] + f[3]);
    sums.rowMoment += (g[0] + g[1]) + (g[2] + g[3]);
}

// Whether the processor has 256-bit vectors of doubles and fused
// multiply-add (the processors with the first have the second). Asked at the first
// evaluation, not while the program's statics are set up: before main the
// run-time library may not yet have read the processor's features, and the
// answer would then be no.
bool processorHasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
bool processorHasWideVectors() { return false; }
#endif

// Whether law 8 is summed four rows at a time (else two).
bool& wideVectors() {
    static bool wide = processorHasWideVectors();
    return wide;
}

// Law 8 over rows jFrom .. jTo - 1 of a column whose piece coordinates
// u0 + du * j all lie on the pieces: several rows at a time where the
// processor offers vectors of doubles, the stress of an outside cell
// multiplied by its flag 0.
void sumOnPieces(const ManderPieces& m, const double* inside, double u0, double du, int jFrom,
                 int jTo, bool withMoments, ColumnSums& sums) {
#if defined(RZ_WIDE_VECTORS)
    if (wideVectors()) {
        if (withMoments) sumOnPiecesByFours<true>(m, inside, u0, du, jFrom, jTo, sums);
        else sumOnPiecesByFours<false>(m, inside, u0, du, jFrom, jTo, sums);
        return;
    }
#endif
    int j = jFrom;
#if defined(__SSE2__)
    __m128d force = _mm_setzero_pd(), rowMoment = _mm_setzero_pd();
    for (; j + 1 < jTo; j += 2) {
        const __m128d rows = _mm_set_pd(j + 1, j);
        const __m128d u = _mm_add_pd(_mm_set1_pd(u0), _mm_mul_pd(_mm_set1_pd(du), rows));
        const __m128i k = _mm_cvttpd_epi32(u);
        const __m128d t = _mm_sub_pd(u, _mm_cvtepi32_pd(k));
        const ManderPieces::Cubic& a = m.piece[_mm_cvtsi128_si32(k)];
        const ManderPieces::Cubic& b = m.piece[_mm_cvtsi128_si32(_mm_srli_si128(k, 4))];
        const __m128d a01 = _mm_loadu_pd(&a.c0), b01 = _mm_loadu_pd(&b.c0);
        const __m128d a23 = _mm_loadu_pd(&a.c2), b23 = _mm_loadu_pd(&b.c2);
        __m128d stress = _mm_unpackhi_pd(a23, b23);
        stress = _mm_add_pd(_mm_unpacklo_pd(a23, b23), _mm_mul_pd(t, stress));
        stress = _mm_add_pd(_mm_unpackhi_pd(a01, b01), _mm_mul_pd(t, stress));
        stress = _mm_add_pd(_mm_unpacklo_pd(a01, b01), _mm_mul_pd(t, stress));
        stress = _mm_mul_pd(stress, _mm_loadu_pd(inside + j));
        force = _mm_add_pd(force, stress);
        if (withMoments) rowMoment = _mm_add_pd(rowMoment, _mm_mul_pd(stress, rows));
    }
    double f[2], g[2];
    _mm_storeu_pd(f, force);
    _mm_storeu_pd(g, rowMoment);
    sums.force += f[0] + f[1];
    sums.rowMoment += g[0] + g[1];
#endif
    sumOnPiecesOneByOne(m, inside, u0, du, j, jTo, withMoments, sums);
}

// Law 8 over rows jFrom .. jTo - 1 of a column, all strained beyond its start:
// the piece coordinate is linear in j along the column; a run that reaches
// past the last piece takes the curve itself there.
void sumManderRows(const Column& col, const BranchedLaw& law, const double* inside, double e0,
                   double e1, int jFrom, int jTo, bool withMoments, ColumnSums& sums) {
    ManderPieces& m = *law.pieces;
    const double u0 = (e0 - m.start) * m.perStrain, du = e1 * m.perStrain;
    const double uMax = std::max(u0 + du * jFrom, u0 + du * (jTo - 1));
    extendManderPieces(m, uMax);
    if (uMax < kManderPieces - 1) {
        sumOnPieces(m, inside, u0, du, jFrom, jTo, withMoments, sums);
        return;
    }
    for (int j = jFrom; j < jTo; ++j) {
        if (inside[j] == 0) continue;
        const double u = u0 + du * j;
        const double stress = u < kManderPieces ? m.at(u) : manderStress(law, col.strain(col.row(j)));
        sums.force += stress;
        if (withMoments) sums.rowMoment += stress * j;
    }
}

// Rows jFrom .. jTo - 1 of the column between positions pFrom and pTo - 1.
void rowsOf(const Column& col, int pFrom, int pTo, int& jFrom, int& jTo) {
    jFrom = col.falling ? col.nd - pTo : pFrom;
    jTo = col.falling ? col.nd - pFrom : pTo;
}

// The column's inside cells lie at positions pLo..pHi, strained eLo..eHi;
// only the cuts between these two strains need a partition. Law 8 has one
// branch, the strains beyond its start: at most one partition per column.
ColumnSums sumColumn(const Column& col, const BranchedLaw& law, const Powers* prefix,
                     const double* inside, double e0, double e1, bool withMoments, int pLo,
                     int pHi, double eLo, double eHi) {
    ColumnSums sums;
    if (law.pieces) {
        const double start = law.cut[0];
        if (!(eHi > start)) return sums;
        int pFrom = pLo, below = 0;
        if (!(eLo > start)) col.partition(start, pLo, pHi + 1, below, pFrom);
        if (pFrom > pHi) return sums;
        int jFrom, jTo;
        rowsOf(col, pFrom, pHi + 1, jFrom, jTo);
        sumManderRows(col, law, inside, e0, e1, jFrom, jTo, withMoments, sums);
        return sums;
    }
    const int sLo = segmentOf(law, eLo), sHi = segmentOf(law, eHi);
    // Position boundaries: bound[s] .. bound[s + 1] holds segment s.
    int bound[kMaxSegments + 1];
    const int segments = 2 * law.cutCount + 1;
    for (int s = 0; s <= sLo; ++s) bound[s] = pLo;
    for (int s = sHi + 1; s <= segments; ++s) bound[s] = pHi + 1;
    for (int k = sLo / 2; 2 * k + 1 <= sHi; ++k) {
        int below, belowOrAt;
        col.partition(law.cut[k], pLo, pHi + 1, below, belowOrAt);
        if (2 * k + 1 > sLo) bound[2 * k + 1] = below;
        if (2 * k + 2 > sLo && 2 * k + 2 <= sHi) bound[2 * k + 2] = belowOrAt;
    }
    for (int r = 0; r < law.runCount; ++r) {
        const int pFrom = bound[law.runFirst[r]], pTo = bound[law.runLast[r] + 1];
        if (pFrom >= pTo) continue;
        int jFrom, jTo;
        rowsOf(col, pFrom, pTo, jFrom, jTo);
        // Every branch here is a polynomial: law 8 took the pieces above.
        const Branch& br = law.branch[law.runBranch[r]];
        // stress = p0 + p1 e + p2 e^2 with e = e0 + e1 j, as c0 + c1 j + c2 j^2.
        const double c0 = br.p0 + (br.p1 + br.p2 * e0) * e0;
        const double c1 = (br.p1 + 2 * br.p2 * e0) * e1;
        const double c2 = br.p2 * e1 * e1;
        const Powers s = difference(prefix[jTo], prefix[jFrom]);
        sums.force += c0 * s.s0 + c1 * s.s1 + c2 * s.s2;
        if (withMoments) sums.rowMoment += c0 * s.s1 + c1 * s.s2 + c2 * s.s3;
    }
    return sums;
}

// Largest signed distance of column i (cells outside count with 0) and the
// last row that reaches it. Over the inside cells the distance is monotonic
// in j, so it peaks at the first or the last inside row; both distances are
// kept in `line` for the strains of the column.
struct ColumnPeak {
    double d;
    int row;
};

ColumnPeak columnPeak(const ConcreteGrid& grid, const FastSection& fast, GridLine& line, int i) {
    const int first = fast.firstInside[i], last = fast.lastInside[i];
    ColumnPeak peak{0, fast.lastOutside[i]};
    if (first < 0) return peak;
    const double dFirst = line.dFirst[i] = line.distance(i, first);
    const double dLast = line.dLast[i] = line.distance(i, last);
    ColumnPeak in{dLast, last};
    if (dFirst > dLast) {
        // Falling: the first inside row peaks; equal rows after it win the tie.
        in = {dFirst, first};
        const double* inside = grid.inside + i * grid.nd;
        for (int j = first + 1; j <= last; ++j) {
            if (inside[j] == 0) continue;
            if (line.distance(i, j) != dFirst) break;
            in.row = j;
        }
    }
    if (peak.row < 0 || in.d > 0 || (in.d == 0 && in.row > peak.row)) return in;
    return peak;
}

// The most compressed cell: largest distance, the later cell (i outer, j
// inner) winning ties, 0-based.
struct CellIndex {
    int i, j;
};

CellIndex concreteExtreme(const ConcreteGrid& grid, const FastSection& fast, GridLine& line) {
    CellIndex best{0, 0};
    double bestD = 0;
    for (int i = 0; i < grid.nd; ++i) {
        const ColumnPeak p = columnPeak(grid, fast, line, i);
        if (i == 0 || p.d >= bestD) {
            bestD = p.d;
            best = {i, p.row};
        }
    }
    return best;
}

// Concrete resultants by column sums: per column the strain of row j is
// e0 + e1 * j; adds N and, with `withMoments`, M1 and M2 to `out`.
// The most compressed cell and the strain the cell-by-cell pass gives it:
// exactly epsC when concrete crushing fixed the curvature, which may lie a
// rounding step above d * h.
struct PeakCell {
    int i, j;
    double strain;
};

void concreteForces(const ConcreteGrid& grid, FastSection& sums, const GridLine& line,
                    const PeakCell& peak, const MaterialLaw& concrete, bool withMoments,
                    Resultants& out) {
    BranchedLaw law;
    concreteBranches(concrete, law);
    buildRuns(law);
    if (law.stated.isMander) {
        prepareManderPieces(concrete, sums.mander);
        law.pieces = &sums.mander;
    }
    const int nd = grid.nd;
    const double y0 = grid.y[0], dy = grid.dy;
    const double e1 = -line.h * line.b * dy;
    const bool falling = e1 < 0;
    const double perStep = e1 != 0 ? 1 / std::fabs(e1) : 0;
    double force = 0, rowMoment = 0, xMoment = 0;
    for (int i = 0; i < nd; ++i) {
        if (sums.firstInside[i] < 0) continue;
        const double e0 = line.h * (line.ax[i] + line.b * y0 + line.c);
        const Column col{line, i, nd, falling, falling ? e0 + e1 * (nd - 1) : e0, perStep};
        const double eFirst = line.strain(line.dFirst[i]), eLast = line.strain(line.dLast[i]);
        const int pLo = falling ? nd - 1 - sums.lastInside[i] : sums.firstInside[i];
        const int pHi = falling ? nd - 1 - sums.firstInside[i] : sums.lastInside[i];
        const ColumnSums c = sumColumn(col, law, sums.prefix[i], grid.inside + i * nd, e0, e1,
                                       withMoments, pLo, pHi, falling ? eLast : eFirst,
                                       falling ? eFirst : eLast);
        force += c.force;
        rowMoment += c.rowMoment;
        xMoment += c.force * grid.x[i * nd];
    }
    // The sums took the most compressed cell at min(d * h, ceiling), on the
    // straight line of its column; it stands at its own strain.
    const double flag = grid.inside[peak.i * nd + peak.j];
    const double summed = line.strain(line.distance(peak.i, peak.j));
    if (flag != 0 && summed != peak.strain) {
        const double change = branchStress(law, peak.strain) - branchStress(law, summed);
        force += change;
        rowMoment += change * peak.j;
        xMoment += change * grid.x[peak.i * nd];
    }
    out.N += grid.dA * force;
    if (withMoments) {
        out.M1 += grid.dA * (y0 * force - dy * rowMoment);
        out.M2 += grid.dA * xMoment;
    }
}

// For the duration of one cell-by-cell evaluation of the point fibres, the
// grid is narrowed to one cell of no area standing at entry 0 for cell k;
// the grid is restored when the narrowing ends.
class OneCellGrid {
public:
    OneCellGrid(ConcreteGrid& grid, int k)
        : grid_(grid), nd_(grid.nd), count_(grid.count), dA_(grid.dA), x_(grid.x[0]),
          y_(grid.y[0]), inside_(grid.inside[0]), d_(grid.d[0]), strain_(grid.strain[0]),
          stress_(grid.stress[0]) {
        grid.x[0] = grid.x[k];
        grid.y[0] = grid.y[k];
        grid.inside[0] = grid.inside[k];
        grid.nd = grid.count = 1;
        grid.dA = 0;
    }
    ~OneCellGrid() {
        grid_.nd = nd_;
        grid_.count = count_;
        grid_.dA = dA_;
        grid_.x[0] = x_;
        grid_.y[0] = y_;
        grid_.inside[0] = inside_;
        grid_.d[0] = d_;
        grid_.strain[0] = strain_;
        grid_.stress[0] = stress_;
    }
    OneCellGrid(const OneCellGrid&) = delete;
    OneCellGrid& operator=(const OneCellGrid&) = delete;

private:
    ConcreteGrid& grid_;
    int nd_, count_;
    double dA_, x_, y_, inside_, d_, strain_, stress_;
};

}  // namespace

int setManderVectorWidth(int lanes) {
    const int before = wideVectors() ? 4 : 2;
    wideVectors() = processorHasWideVectors() && lanes >= 4;
    return before;
}

void prepareFastSection(const ConcreteGrid& grid, FastSection& fast) {
    const int nd = grid.nd;
    fast.nd = nd;
    for (int i = 0; i < nd; ++i) {
        fast.firstInside[i] = fast.lastInside[i] = fast.lastOutside[i] = -1;
        Powers run;
        fast.prefix[i][0] = run;
        for (int j = 0; j < nd; ++j) {
            const double flag = grid.inside[i * nd + j], jj = j;
            run.s0 += flag;
            run.s1 += flag * jj;
            run.s2 += flag * jj * jj;
            run.s3 += flag * jj * jj * jj;
            fast.prefix[i][j + 1] = run;
            if (flag == 0) {
                fast.lastOutside[i] = j;
            } else {
                if (fast.firstInside[i] < 0) fast.firstInside[i] = j;
                fast.lastInside[i] = j;
            }
        }
    }
}

double columnLawStress(const MaterialLaw& concrete, double eps) {
    BranchedLaw law;
    concreteBranches(concrete, law);
    buildRuns(law);
    return branchStress(law, eps);
}

namespace {

// The bars, the FRP fibres and the most compressed cell, cell by cell, with
// the grid narrowed to that cell while `inState` runs: they give the
// extreme records, the curvature, and the strain at which the most
// compressed cell is held.
template <class InState>
CellIndex pointFibres(FibreModel& model, FastSection& fast, GridLine& gridLine, NeutralAxis& line,
                      bool setCurvature, const StrainLimits& limits, ExtremeRecords& extremes,
                      InState&& inState) {
    ConcreteGrid& grid = model.concrete;
    const CellIndex peak = concreteExtreme(grid, fast, gridLine);
    {
        const OneCellGrid narrowed(grid, peak.i * grid.nd + peak.j);
        strainState(model, line, setCurvature, limits, extremes);
        inState();
    }
    extremes.cellI = peak.i + 1;
    extremes.cellJ = peak.j + 1;
    return peak;
}

}  // namespace

Resultants fastEvaluation(FibreModel& model, FastSection& fast, NeutralAxis& line,
                          bool setCurvature, const StrainLimits& limits, const SectionLaws& laws,
                          ExtremeRecords& extremes, bool withMoments) {
    ConcreteGrid& grid = model.concrete;
    if (grid.nd == 0) {
        strainState(model, line, setCurvature, limits, extremes);
        applyLaws(model, laws.concrete, laws.steel, laws.frp);
        return withMoments ? sectionMoments(model) : Resultants{axialForce(model), 0, 0};
    }

    GridLine gridLine(line, grid);
    double peakStrain = 0;
    Resultants out;
    const CellIndex peak =
        pointFibres(model, fast, gridLine, line, setCurvature, limits, extremes, [&] {
            applyLaws(model, laws.concrete, laws.steel, laws.frp);
            if (withMoments) out = sectionMoments(model);
            else out.N = axialForce(model);
            peakStrain = grid.strain[0];
        });
    if (line.h >= 0) gridLine.ceiling = peakStrain;
    gridLine.h = line.h;
    concreteForces(grid, fast, gridLine, PeakCell{peak.i, peak.j, peakStrain}, laws.concrete,
                   withMoments, out);
    return out;
}

StepStrains fastFibreState(FibreModel& model, FastSection& fast, NeutralAxis& line,
                           bool setCurvature, const StrainLimits& limits, const SectionLaws& laws,
                           ExtremeRecords& extremes) {
    if (model.concrete.nd == 0) {
        strainState(model, line, setCurvature, limits, extremes);
        applyPointLaws(model, laws.steel, laws.frp);
        return extremeStrains(model);
    }
    GridLine gridLine(line, model.concrete);
    StepStrains out;
    const CellIndex peak =
        pointFibres(model, fast, gridLine, line, setCurvature, limits, extremes, [&] {
            applyPointLaws(model, laws.steel, laws.frp);
            out = extremeStrains(model);
        });
    out.cellI = peak.i + 1;
    out.cellJ = peak.j + 1;
    return out;
}

}  // namespace rz
