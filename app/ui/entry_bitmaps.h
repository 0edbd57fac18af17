#pragma once
// The pictures of the entry dialogs' two picture buttons, 16-colour images of
// 20 x 20 pixels: a page under a magnifier (browse for the program) and a
// folder (choose the working directory).

namespace kavelto::entry_bitmaps {

inline const char* const kBrowse[] = {
    "20 20 6 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "g c #808080",
    "c c #00FFFF",
    "b c #000080",
    "                    ",
    "  ..........        ",
    "  .wwwwwwww..       ",
    "  .wggggwww.w.      ",
    "  .wwwwwwww....     ",
    "  .wgggggwwwww.     ",
    "  .wwwwwwwwwww.     ",
    "  .wgggg....ww.     ",
    "  .wwww.cccc.w.     ",
    "  .wgg.cwcccc..     ",
    "  .www.ccwccc..     ",
    "  .wgg.cccccc..     ",
    "  .www.cccccc..     ",
    "  .wwww.cccc.b.     ",
    "  .wwwww....bbb     ",
    "  ..........bbbb    ",
    "             bbbb   ",
    "              bbbb  ",
    "               bb   ",
    "                    ",
};

inline const char* const kWorkDir[] = {
    "20 20 5 1",
    "  c None",
    ". c #000000",
    "y c #FFFF00",
    "o c #808000",
    "w c #FFFFFF",
    "                    ",
    "                    ",
    "                    ",
    "   .....            ",
    "  .wyyyy.           ",
    " .wyyyyyy.......    ",
    " .wwwwwwwwwwwwwo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .wyyyyyyyyyyyyo.   ",
    " .oooooooooooooo.   ",
    "  ..............    ",
    "                    ",
    "                    ",
    "                    ",
};

}  // namespace kavelto::entry_bitmaps
