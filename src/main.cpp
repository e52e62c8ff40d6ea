// Wires the desktop services to the game and runs the loop.
#include <cstdio>

int main() {
    std::puts("MIV: the game window is not built yet.");
    return 0;
}
