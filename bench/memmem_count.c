/* Reference for the ringtone scan's speed: read the whole file, count the SMAF magic with
   memmem. Usage: memmem_count FILE */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Loads the file into one buffer and prints how many times the magic occurs in it. Exits with 2 on
   wrong usage and 1 when the file cannot be read. */
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: memmem_count FILE\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (!file || fseek(file, 0, SEEK_END) != 0) {
        perror(argv[1]);
        return 1;
    }
    const long size = ftell(file);
    rewind(file);
    /* An empty file still asks for one byte, since malloc(0) may return NULL and would pass for a
       failure. */
    unsigned char* bytes = malloc(size > 0 ? (size_t)size : 1);
    if (!bytes || fread(bytes, 1, (size_t)size, file) != (size_t)size) {
        perror(argv[1]);
        return 1;
    }
    fclose(file);
    static const unsigned char magic[] = {0x4D, 0x4D, 0x4D, 0x44};
    long count = 0;
    const unsigned char* at = bytes;
    const unsigned char* end = bytes + size;
    while ((at = memmem(at, (size_t)(end - at), magic, sizeof magic)) != NULL) {
        ++count;
        /* Moves one byte on, not four, so overlapping matches would count too. */
        ++at;
    }
    printf("%ld\n", count);
    free(bytes);
    return 0;
}
