// Project files (.vl): one section model kept between runs as a fixed sequence
// of Latin-1 text lines ended by CR LF. The load, the solution settings, the
// unit pair, the outline and its shape kind, the two material laws, the bars,
// the FRP strips and their material, and the action angle; then, when it has
// rows, the load-case table ("VERIFICHE", the count, and name, N, Mx, My of
// each case on a line each); and, when a law was filled from a design code,
// the line "NORMATIVA|" with the two choices; and, when they are not the
// initial ones, the service-stress settings of the table ("ESERCIZIO", then
// n, fct and the allowable concrete and steel stresses as typed); no results.
// Plain C++: no toolkit types, so reader and writer are testable anywhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/section_model.h"

namespace velmora {

inline constexpr const char* kProjectExtension = ".vl";

// The bytes of the project file of the model, followed by `following`: the
// sections a later version adds after the last line of this layout. Each row
// list is written for the first rows of its count (4 for a rectangle), never
// beyond the solver's tables.
std::string projectFileBytes(const SectionModel& model, std::string_view following = {});

// What keeps the model from being saved: a vertex, bar or strip count that is
// not a number, negative or beyond the solver's tables, so that every file
// saved can be opened again. Nothing when the model can be saved.
std::optional<std::string> projectProblem(const SectionModel& model);

// The chosen name with ".vl" appended, only when it does not already end so.
std::filesystem::path withProjectExtension(const std::filesystem::path& chosen);

// Writes the project into a temporary file beside `file` and renames it over
// `file`, so a failed save never destroys the previous project. The message
// for the engineer on failure (the model refused, or the file not writable).
std::optional<std::string> saveProject(const SectionModel& model, const std::filesystem::path& file,
                                       std::string_view following = {});

// A project read whole: a fresh model that holds the fields of the file (the
// others keep their initial values), and the bytes after the last line of the
// layout, kept for the sections a later version adds there.
struct LoadedProject {
    SectionModel model;
    std::string following;
};

// Either the project or the one message that refuses the file: the line and
// what was expected there ("riga 12: atteso il vertice 1 ...").
struct ProjectReading {
    std::optional<LoadedProject> project;
    std::string error;
};

// Reads the bytes of a project file (CR LF or LF line ends). Every line of
// the layout must be there; the counts must be numbers within the solver's
// tables; vertex, bar and strip lines must hold their numbers. Labels are not
// compared, texts are taken whole as typed.
ProjectReading parseProject(std::string_view bytes);

// Reads a project file from disk; a missing or unreadable file is refused
// with its name.
ProjectReading readProjectFile(const std::filesystem::path& file);

// Overwrites the fields a project holds with those of `loaded` and marks the
// data groups confirmed (the FRP groups only when there are strips). Both
// laws' working texts are the loaded ones, and the concrete law's confirmed
// copy too, so that a law confirmed earlier in the run does not override the
// loaded one. Every other field (circular bar layout, results) stays.
void applyProject(const SectionModel& loaded, SectionModel& model);

// Reads the file and applies it to the model, all or nothing: on failure the
// message, and the model is exactly as before. `following` receives the bytes
// after the layout when given.
std::optional<std::string> loadProject(const std::filesystem::path& file, SectionModel& model,
                                       std::string* following = nullptr);

// The tolerance slider's position for a tolerance in percent of N: the
// tolerance times 1000 rounded half to even; nothing when that falls outside
// the slider's range (the slider then stays where it is).
std::optional<int> tolerancePosition(std::string_view tolerance, int lowest, int highest);

// The force unit of a unit pair: the part before the first comma, without
// the blanks around it ("N   , cm" gives "N").
std::string forceUnit(std::string_view unitPair);

}  // namespace velmora
