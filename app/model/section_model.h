// The one problem being edited: everything Velmora knows about the section,
// held as the texts the user typed, with the confirmed law copies and the
// progress flags. Plain C++: no toolkit types, testable without a display.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The force/length unit pair is a label only: nothing is ever converted.
struct UnitSystem {
    std::string text;   // free text, initially empty
    // The twelve pairs offered by the combo box, spacing as the engineer sees it.
    static const std::vector<std::string>& pairs();
    bool operator==(const UnitSystem&) const = default;
};

// The force and length names of a unit pair ("N   , mm" gives N and mm), the
// blanks round them dropped; nothing unless the text is two names around one
// comma.
struct UnitNames {
    std::string force;
    std::string length;
};
std::optional<UnitNames> unitNames(std::string_view pair);

enum class ShapeKind { Qualsiasi, Circolare, Rettangolare };

// The seven texts of a law in the order of the law record:
// law type, Eps 1, E1, Eps 2, E2, Eps 3, E3.
using LawTexts = std::array<std::string, 7>;
// A confirmed copy: each field unset until "Conferma" copies the working texts.
using ConfirmedLaw = std::array<std::optional<std::string>, 7>;

struct VertexRow {
    std::string x, y;
    bool operator==(const VertexRow&) const = default;
};
struct BarRow {
    std::string x, y, area;
    bool operator==(const BarRow&) const = default;
};
struct StripRow {
    std::string xIn, yIn, xFin, yFin, spess;
    bool operator==(const StripRow&) const = default;
};

// One row of the load-case table ("Verifiche"), as typed or pasted.
struct LoadCaseRow {
    std::string name, n, mx, my;
    bool operator==(const LoadCaseRow&) const = default;
};

// The service-stress settings of the load-case table, as typed: the modular
// ratio n, the concrete tensile strength fct and the allowable concrete and
// steel stresses, in the model's units.
struct ServiceSettings {
    std::string n = "15", fct = "0", sigmaC, sigmaS;
    bool operator==(const ServiceSettings&) const = default;
};

struct ProgressFlags {
    bool sectionConfirmed = false;
    bool barsConfirmed = false;
    bool stripsConfirmed = false;
    bool concreteConfirmed = false;
    bool steelConfirmed = false;
    bool frpMaterialConfirmed = false;
    bool ultimateViewable = false;
    bool domainViewable = false;
    bool curvatureViewable = false;
    bool operator==(const ProgressFlags&) const = default;
};

struct SectionModel {
    UnitSystem units;

    // Load and solution settings (main window).
    std::string axialForce = "100.0";    // Text1(0)
    std::string angle = "0";             // AS_N, degrees
    std::string ex = "0.0";              // Text1(2)
    std::string ey = "1.0";              // Text1(3)
    std::string tolerance = "0.01";      // percent of N, as shown in Label6
    std::string nd = "100";              // Text1(1)

    // Geometry (Vertici).
    ShapeKind shape = ShapeKind::Qualsiasi;
    std::string vertexCount;             // Text2
    std::vector<VertexRow> vertices;     // grid Sezione, row 1 first
    std::string diameterOrHeight;        // Text1: circle diameter or rectangle height H
    std::string width;                   // Text3: rectangle width B

    // Bars (Acciaio).
    std::string barCount;                // Text2
    std::vector<BarRow> bars;            // grid vertici
    std::string circularBarCount;        // Text5
    std::string circularCover;           // Text6
    std::string circularBarArea;         // Text8
    bool extraBars = false;              // Option1 "Si" / Option2 "No"
    std::string extraQuantity = "0";     // Text7

    // FRP strips (frp) and material (MatFRP).
    std::string stripCount;              // Text2
    std::vector<StripRow> strips;        // grid estremi
    std::string frpModulus = "0.0";      // MatFRP Text5
    std::string frpUltimateStrain = "0.0";  // MatFRP Text6

    // Material laws: working texts of the dialogs and the confirmed copies.
    LawTexts concrete{"6", "0.002", "13300.", "0.0035", "0.0", "0.0", "0.0"};   // clss
    ConfirmedLaw concreteConfirmedCopy{};
    LawTexts steel{"2", "0.001", "210000000.", "0.01", "0.0", "0.0", "0.0"};    // MatAcc
    ConfirmedLaw steelConfirmedCopy{};
    // The design-code choice that filled each law ("Da normativa"), as the
    // text of law_presets.h; empty for "personalizzato".
    std::string concreteChoice;
    std::string steelChoice;

    ProgressFlags flags;

    // The load cases checked against the section (Verifiche); saved with the
    // project after the layout's last line.
    std::vector<LoadCaseRow> loadCases;
    // Their service-stress settings; saved after the load cases when they
    // differ from these initial values.
    ServiceSettings service;

    // Field by field, so that a refused project file can be shown to leave
    // the whole model as it was.
    bool operator==(const SectionModel&) const = default;
};

}  // namespace velmora
