#pragma once
// The program's string resources, UTF-8.

#include <string_view>

inline constexpr std::string_view ProgramTitle = "Расчет логопериодической антенны";
inline constexpr std::string_view CitationLine =
    "Расчет основан на ARRL antenna book 15th edition, p.10-4,10-5, Varrek/Tunsel";
// The citation line in three lines, joined by CR LF, as the About window shows it.
inline constexpr std::string_view CitationLines =
    "Расчет основан на\r\nARRL antenna book 15th edition, \r\np.10-4,10-5, Varrek/Tunsel";
inline constexpr std::string_view WarningCaption = "Ошибка расчета";
// The maker's copyright notice and e-mail address, as the About window shows them; the Windows
// version resource names the same maker.
inline constexpr std::string_view CopyrightNotice = "© 2026 Mirdex";
inline constexpr std::string_view MailAddress = "mirdex@example.org";
