/* Preloaded (LD_PRELOAD) in front of GLEW: the process's first glewInit
 * fails as GLEW fails without OpenGL 1.1; every later one is GLEW's own. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <GL/glew.h>

#include <dlfcn.h>

typedef GLenum (*GlewInit)(void);

GLenum glewInit(void)
{
    static int calls = 0;
    if (calls++ == 0)
        return GLEW_ERROR_NO_GL_VERSION;
    GlewInit real = (GlewInit)dlsym(RTLD_NEXT, "glewInit");
    return real ? real() : GLEW_ERROR_NO_GL_VERSION;
}
