// stato.out (and tensioni_stato.out, in the same layout): the accepted strain
// state of a run, its record, the solver's writer and the state picture's
// reader side by side. Strains and stresses are positive in compression;
// positions are in the coordinates of 1.in. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr const char* kStateFileName = "stato.out";

// Analysis code of a service state (tensioni_stato.out): its step is the
// case's number among at most kStateMostCases cases of casi.in.
inline constexpr int kServiceStateAnalysis = 6;
inline constexpr int kStateMostCases = 1000000;

struct StatePoint {
    double x = 0.0, y = 0.0;
};

// The values of the leading records that are no point.
struct StateHead {
    int analysis = 0, step = 0, steps = 0;
    double a = 0.0, b = 0.0, c = 0.0;   // neutral axis a x + b y + c = 0
    double q = 1.0;                     // compressed where q (a x + b y + c) > 0
    double h = 0.0;                     // curvature
    double epsCu = 0.0, epsYield = 0.0, epsSu = 0.0, epsFu = 0.0;   // limit strains
    double epsc = 0.0;                  // largest concrete strain
    double epss = 0.0;                  // smallest bar strain
    int epssBar = 0;                    // and its bar (1-based; 0 without bars)
    double N = 0.0, Mx = 0.0, My = 0.0;   // the whole state about the concrete centroid
    double zoneN = 0.0, zoneMx = 0.0, zoneMy = 0.0, zoneArea = 0.0;   // compressed concrete
    int strips = 0, fibresPerStrip = 0;   // FRP strips and fibres per strip
};

template <class Point>
struct BasicStateBar {
    int number = 0;
    Point at;
    double area = 0.0, strain = 0.0, stress = 0.0;
};

template <class Point>
struct BasicStateFibre {
    int strip = 0, fibre = 0;
    Point at;
    double area = 0.0, strain = 0.0, stress = 0.0;
};

// The records of stato.out in file order, with points of type `Point`.
template <class Point>
struct BasicStateRecord : StateHead {
    Point extremeConcrete;   // where the largest concrete strain is (its cell's centre)
    Point centroid;          // the concrete centroid
    std::vector<Point> outline;
    std::vector<BasicStateBar<Point>> bars;
    std::vector<BasicStateFibre<Point>> fibres;   // strip by strip, fibresPerStrip each
};

using StateBarRecord = BasicStateBar<StatePoint>;
using StateFibreRecord = BasicStateFibre<StatePoint>;
using StateRecord = BasicStateRecord<StatePoint>;

// The same state with every point turned into a `To` by `point`.
template <class To, class From, class Convert>
void copyState(const BasicStateRecord<From>& from, BasicStateRecord<To>& to, Convert point)
{
    static_cast<StateHead&>(to) = from;
    to.extremeConcrete = point(from.extremeConcrete);
    to.centroid = point(from.centroid);
    to.outline.clear();
    for (const From& p : from.outline) to.outline.push_back(point(p));
    to.bars.clear();
    for (const auto& b : from.bars) to.bars.push_back({b.number, point(b.at), b.area, b.strain, b.stress});
    to.fibres.clear();
    for (const auto& f : from.fibres) to.fibres.push_back({f.strip, f.fibre, point(f.at), f.area, f.strain, f.stress});
}

// Appends the whole text: the title, the counts, the leading records, then
// the outline, every bar and every FRP fibre, numbered as the record holds
// them.
void appendStateFile(std::string& out, const StateRecord& state);

// The state of a stato.out text; nothing when the text is not a whole state
// file: title, counts within the solver's tables, every record as numbers,
// vertices, bars and fibres numbered in file order.
std::optional<StateRecord> parseStateRecord(std::string_view text);

}  // namespace velmora
