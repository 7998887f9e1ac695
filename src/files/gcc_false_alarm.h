#pragma once
// Switches one of GCC's warnings off from BEGIN to END, around code where GCC is known to warn
// wrongly; other compilers see nothing. Each use says why the warning is false there.
//   VANTRIX_GCC_FALSE_ALARM_BEGIN("-Wrestrict")
//   ...
//   VANTRIX_GCC_FALSE_ALARM_END

#if defined(__GNUC__) && !defined(__clang__)
#define VANTRIX_PRAGMA(text) _Pragma(#text)
#define VANTRIX_GCC_FALSE_ALARM_BEGIN(warning)                                                     \
    _Pragma("GCC diagnostic push") VANTRIX_PRAGMA(GCC diagnostic ignored warning)
#define VANTRIX_GCC_FALSE_ALARM_END _Pragma("GCC diagnostic pop")
#else
#define VANTRIX_GCC_FALSE_ALARM_BEGIN(warning)
#define VANTRIX_GCC_FALSE_ALARM_END
#endif
