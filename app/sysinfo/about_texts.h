/*
 * Holds the About window's wording, which AboutFrm uses for its title and frames, AboutProcedures
 * for the fixed lines and messages, and figure_lines.cpp as pieces of longer lines. The pieces are
 * joined as they stand, so their leading and trailing blanks are part of the result.
 */
#pragma once
// The About window's texts. Those that follow the language are pairs; the others
// are the same in both languages.

#include <string_view>

#include "app/common/language.h"

namespace kavelto::about_texts {

inline constexpr Text Title{"About Kavelto", "A propos de Kavelto"};
inline constexpr Text AboutText1{"Kavelto - Trellon utility", "Kavelto - Utilitaire de démarrage"};
inline constexpr Text Command1{"&Close", "&Fermer"};
inline constexpr Text Frame3D2{" System Information ", " Informations système "};
inline constexpr Text Frame3D1{"Drive Information", "Informations sur le lecteur"};
inline constexpr std::string_view Label4 = "Gdi :";
inline constexpr std::string_view Label5 = "User :";

// VersionLine adds a blank of its own after this one, hence the two blanks in "DOS, version
// 6.20".
inline constexpr std::string_view DosVersion = "DOS, version ";
inline constexpr std::string_view WinVersion = "Windows, version ";

inline constexpr std::string_view Coprocessor = "80x87 coprocessor present";
inline constexpr std::string_view Processor8086 = "8086 present";
inline constexpr std::string_view Processor80186 = "80186 present";
inline constexpr std::string_view Processor80286 = "80286 present";
inline constexpr std::string_view Processor80386 = "80386 present";
inline constexpr std::string_view Processor80486 = "80486 present";
// Mode texts are appended without a separator, so each brings its own " ,": a 386 with paging
// gives "80386 present ,Memory paging active".
inline constexpr std::string_view EnhancedMode = " ,386-enhanced mode";
inline constexpr std::string_view PagingMode = " ,Memory paging active";
inline constexpr std::string_view ProtectedMode = " ,Protected mode operation";
inline constexpr std::string_view EmulatedWindows = " ,Windows emulation in non-Windows system";

inline constexpr Text FreeMemory{"Free memory : ", "Mémoire disponible : "};
inline constexpr Text MemoryBytes{" bytes", " octets"};
inline constexpr Text BytesFree{" bytes free", " octets libres"};
// The drive goes between the two parts: "a:" gives "Unable to access drive [a:]" or "Accès au
// disque [a:] impossible".
inline constexpr Text UnableToAccessDrive{"Unable to access drive [", "Accès au disque ["};
inline constexpr Text UnableToAccessDriveEnd{"]", "] impossible"};

inline constexpr std::string_view ErrorBox = "Error";
inline constexpr std::string_view ErrorSeparator = " : ";

}  // namespace kavelto::about_texts
