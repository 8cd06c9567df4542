#pragma once

// Marks a function that leaves its library; everything else is hidden (-fvisibility=hidden).
#define QX_EXPORT __attribute__((visibility("default")))
