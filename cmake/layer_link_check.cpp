// An empty program, linked with every object of one layer's library and with the layers below it:
// the link fails when the layer calls something that neither it nor a layer below defines.
#include <SDL/SDL_main.h>

int main(int, char**) { return 0; }
