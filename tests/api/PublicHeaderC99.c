/* The public header compiles as C99: its prototypes and constants used without linking the library. */
#include "api/include/qxFgenVelmar.h"

int qxPublicHeaderCheck(void);
int qxPublicHeaderCheck(void) {
    return (int)sizeof(qxFgenVelmar_WaitUntilDone(VI_NULL, -1)) +
           (int)sizeof(GQ_qxFgenVelmar_close(VI_NULL, 0, VI_NULL)) + QXFGEN_VAL_MARKER_EVENT;
}
