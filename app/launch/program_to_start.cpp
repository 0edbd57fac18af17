/*
 * Turns a command line into the program it starts. The program part decides whether the line runs
 * as it stands or goes behind an associated command, and the resulting started line is then
 * resolved to a host program. Resolution comes last because it works on the started line, not on
 * the line from the list.
 */
#include "app/launch/program_to_start.h"

#include "app/launch/association.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_name.h"

namespace kavelto {

std::string_view ProgramToStart::IconFile() const { return platform::ProgramPart(startedLine); }

ProgramToStart WhatStarts(std::string_view windowsDirectory, std::string_view commandLine) {
  ProgramToStart program;
  program.commandLine = commandLine;
  program.programPart = platform::ProgramPart(commandLine);
  program.extension = platform::ExtensionOf(program.programPart);
  if (platform::NamesAProgram(program.programPart)) {
    program.startedLine = program.commandLine;
  } else if (!commandLine.empty()) {
    program.association = LookUpAssociation(windowsDirectory, program.extension);
    if (program.association) program.startedLine = *program.association + " " + program.commandLine;
  }
  // An empty started line, left by an empty command line or a missing association, is answered
  // with kFileNotFound here and not resolved.
  program.host = program.startedLine.empty() ? platform::ResolvedCommand{platform::kFileNotFound, {}, 0}
                                             : platform::ResolveCommandLine(program.startedLine);
  return program;
}

std::string_view IconFileOf(std::string_view commandLine) {
  return commandLine.starts_with('"') ? platform::ProgramPart(commandLine) : commandLine;
}

}  // namespace kavelto
