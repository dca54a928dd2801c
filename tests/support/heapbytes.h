#pragma once
// The bytes the program holds from the allocator, to see what a command keeps once it ends.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Bytes given out and not yet freed, by the sanitizer's allocator where the tests run under it
// (it takes every allocation from glibc's), else by glibc's: in its heaps and in mappings of
// their own.
inline std::size_t heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
