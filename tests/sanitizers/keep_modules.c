/*
 * Preloaded into the player by the end-to-end tests of the sanitizer build.
 *
 * Mesa's GL driver is unloaded when the window closes, and memory that only
 * its globals pointed to then looks leaked to LeakSanitizer, with frames of
 * an "<unknown module>" that no suppression can name. Keeping every module
 * loaded leaves that memory reachable, so the leak check at exit reports
 * only real leaks.
 */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
