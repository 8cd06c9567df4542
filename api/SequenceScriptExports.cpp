// The generation scripts of a session.
#include "api/MemoryExports.h"

// Rows as QX_DEFINE_MEMORY_EXPORT takes them.
#define QX_SCRIPT_EXPORTS(QX_SCRIPT_EXPORT, QX_NOT_NULL)                                     \
    QX_SCRIPT_EXPORT(WriteScript, (ViConstString channelName, ViConstString script),         \
                     QX_NOT_NULL(script, "script"), driver.writeScript(channelName, script)) \
    QX_SCRIPT_EXPORT(DeleteScript, (ViConstString channelName, ViConstString scriptName), ,  \
                     driver.deleteScript(channelName, scriptName))

QX_SCRIPT_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_SCRIPT_EXPORTS
