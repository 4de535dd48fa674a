// Loads the phone library as an Android app's process does, by name and at run time, and calls
// its launch entry with the arguments given here (run by LoadAndPlay.cmake):
//   phone_loader LIBRARY [ARGUMENT...]
// It links nothing of the game: whatever the library needs must come with it. Exits with
// SDL_main's status, or 100 when the library or the entry cannot be had.

#include <dlfcn.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: phone_loader LIBRARY [ARGUMENT...]\n");
        return 100;
    }
    // Every symbol bound now, as a device's loader does: a missing one fails here, not later.
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "phone_loader: %s\n", dlerror());
        return 100;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "phone_loader: no SDL_main in %s: %s\n", argv[1], dlerror());
        return 100;
    }
    // The entry's argv[0] is the program's name, as an app's launcher passes it.
    std::vector<char*> arguments{argv[0]};
    for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    const int status = entry(static_cast<int>(arguments.size()) - 1, arguments.data());
    std::printf("SDL_main returned %d\n", status);
    return status;
}
