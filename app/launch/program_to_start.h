#pragma once
// What a command line of the list starts, worked out once for all who ask: the
// launch engine, the main window's icon and "Skip programs already running".
// The program part decides: a program (.exe, .com, .bat, or a host path such
// as /usr/bin/gedit) starts itself; a document starts the program WIN.INI
// [Extensions] associates with its extension, that program's command in front
// of the command line.

#include <optional>
#include <string>
#include <string_view>

#include "platform/exec/winexec.h"

namespace kavelto {

struct ProgramToStart {
  std::string commandLine;  // as the list holds it
  // The program by the rule WinExec starts by (platform::ProgramPart), and the
  // extension of its file name (platform::ExtensionOf).
  std::string programPart;
  std::string extension;
  // A document's associated command, with its trailing blank ("notepad.exe ");
  // nullopt for a program, or for a document without association.
  std::optional<std::string> association;
  // The command line WinExec gets: the association, a blank and the command
  // line for a document; empty when a document has no association.
  std::string startedLine;
  // startedLine as WinExec resolves it, in the current directory of the moment
  // this value was made.
  platform::ResolvedCommand host;

  // Nothing starts: a document without association, or no command line.
  bool LacksAssociation() const { return startedLine.empty(); }
  // The file whose icon stands for what starts: the started line's program.
  std::string_view IconFile() const;
};

// The value for a command line, its host program resolved as WinExec would
// resolve it now. An empty command line starts nothing: a value without
// association.
ProgramToStart WhatStarts(std::string_view windowsDirectory, std::string_view commandLine);

// The file whose icon the entry dialogs show for their command-line field: its
// quoted program part when it starts with a double quote, else the whole field.
std::string_view IconFileOf(std::string_view commandLine);

}  // namespace kavelto
