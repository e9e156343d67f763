// morvex-capture: its entry point under the player's SDL start-up glue.
#include "capture_main.h"
#include "sdl_glue.h"

int main(int argc, char** argv)
{
    return RunUnderSdl(CaptureMain, argc, argv);
}
