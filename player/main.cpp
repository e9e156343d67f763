// The player: its entry point under the SDL start-up glue.
#include "entry_point.h"
#include "sdl_glue.h"

int main(int argc, char** argv)
{
    return RunUnderSdl(PlayerMain, argc, argv);
}
