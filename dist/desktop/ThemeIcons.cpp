// vandomar-theme-icons: writes a program's icon picture into an icon theme folder at every size
// desktops ask for, scaled by whole factors so that it stays crisp (the build makes the quiz's
// hicolor icons with it).
//
//   vandomar-theme-icons ICON.bmp THEME_FOLDER NAME
#include <cstdio>
#include <string>

#include "IconExport.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.bmp THEME_FOLDER NAME\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!progman::exportIcon(argv[1], argv[2], argv[3], error)) {
        std::fprintf(stderr, "vandomar-theme-icons: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
