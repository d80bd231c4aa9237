// A program made of the whole core library and wx base alone. That it links at all
// proves that no unit of the core needs wx's GUI library; that it runs without having
// loaded that library proves that nothing brought it in by the back door.

#include <cstdio>
#include <fstream>
#include <string>

int main()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libwx_gtk") != std::string::npos) {
            std::fprintf(stderr, "wx's GUI library is loaded: %s\n", line.c_str());
            return 1;
        }
    }
    return 0;
}
