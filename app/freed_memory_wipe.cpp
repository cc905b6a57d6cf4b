// Memory is cleared when the program gives it back. A card number passes through buffers of Qt's
// HTTP layer that this program neither owns nor sees (the upload's read buffer, the copies handed
// to the network thread, the socket's write buffer), and a freed buffer otherwise keeps its bytes
// until something else happens to reuse it: a core dump, a debugger or a swapped-out page would
// show them long after the payment. Defined in the program, these two functions stand in for the
// C library's own in every library the program loads; the C library still does the allocating.
//
// Only blocks up to 64 KiB are cleared. Every buffer a card passes through is smaller (a form is a
// few hundred bytes, Qt's upload and socket buffers 16 KiB at most), while clearing the large ones
// (pictures, long answers) costs time a user feels: 35 ms more to show a profile of 10,000 billers.

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

constexpr size_t clearedUpTo = 64 * 1024;

} // namespace

extern "C" {

// The C library's own allocator, under the names it exports for programs that wrap it.
void __libc_free(void *memory);
void *__libc_malloc(size_t size);
void *__libc_realloc(void *memory, size_t size);

void free(void *memory) noexcept
{
    if (memory) {
        if (const size_t held = malloc_usable_size(memory); held <= clearedUpTo)
            explicit_bzero(memory, held);
    }
    __libc_free(memory);
}

// The C library moves a growing block without passing through free, so the old block is cleared
// here; a block that shrinks stays where it is, and its tail is cleared.
void *realloc(void *memory, size_t size) noexcept
{
    if (!memory)
        return __libc_malloc(size);
    if (size == 0) {
        free(memory);
        return nullptr;
    }
    const size_t held = malloc_usable_size(memory);
    if (held > clearedUpTo)
        return __libc_realloc(memory, size);
    if (size <= held) {
        explicit_bzero(static_cast<char *>(memory) + size, held - size);
        return __libc_realloc(memory, size);
    }
    void *moved = __libc_malloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, memory, held);
    free(memory);
    return moved;
}

} // extern "C"
