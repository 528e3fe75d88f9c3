#pragma once
// The folder layout: where the program folder, the portfolio data and the other folders lie,
// read from and written to "zerb.ini", with the default layout under the install drive.
//
// The install drive is the drive token ("C:") that stands for the files layer's root folder;
// the default layout is "<drive>\didered\..." mapped to local folders under that root. The
// drive holds the program when its program folder holds the supplied file kProgramMarkerFile.
// Folders are stored and held as local paths ending in "/".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace core {

struct State;

// The supplied file whose presence marks the program folder of an install drive.
inline constexpr std::string_view kProgramMarkerFile = "AInst.dat";

// The install-drive question the shell asks (an input box) when the program folder is missing.
inline constexpr std::string_view kDrivePromptTitle = "Drive";
inline constexpr std::string_view kDrivePromptDefault = "C:";
std::string drivePrompt(const State& state);  // "There is a path problem." CrLf "Enter the ..."

// The program folder of `drive` holds the program.
bool driveHoldsProgram(std::string_view drive);
// The first drive to try: the Windows folder's drive, or "C:" where that folder has none.
std::string candidateDrive(const State& state);
// An answer to the drive question as a drive: one character gets a colon, anything but one or
// two characters is cut to its first two; nullopt for an empty answer (the program ends).
std::optional<std::string> normaliseDriveAnswer(std::string_view answer);

// Sets the six default folders on `drive` (trimmed), sets ExtendedDividends to 1 and saves
// the layout with WriteFolderPaths. No folder is created.
void SetDefaultPaths(State& state, std::string_view drive);
// The whole default-layout step: finds the install drive, asking through `askDrive` (which
// answers the text typed, or empty for Cancel) until a drive holding the program is named,
// then sets and saves the default layout. False when the question was answered with nothing:
// the program must end.
bool SetDefaultPaths(State& state, const std::function<std::string()>& askDrive);

// Reads every folder from "zerb.ini" with the fallbacks: no program folder makes the default
// layout (through `askDrive` as above; false means the program must end); no market values
// or work folder uses the program folder's "Pfvals/" or "Temp/", created when missing; no
// data folder (missing or empty) uses the default layout's, created when missing, not saved.
// Keys that are missing otherwise leave the text "unknown".
bool ReadFolderPaths(State& state, const std::function<std::string()>& askDrive);

// Names the program's folders by role for the file layer (files::setFolderRole), so that a save
// over two of them (the data and the market values folders) is settled from either.
void NameFolderRoles(const State& state);

// Whether two folder names lead to one folder now (one device and number), however spelt
// ("pfdata//", "pfdata/./"). A folder that is not there, or whose way is refused, is the same
// as none.
bool SameFolder(std::string_view a, std::string_view b);

// Writes the edited folders and the install drive to "zerb.ini" in one rewrite: empty when
// written, else the failure, the file as it was.
[[nodiscard]] std::optional<Failure> WriteFolderPaths(State& state);

}  // namespace core
