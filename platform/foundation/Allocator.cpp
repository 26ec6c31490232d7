// The process's allocator is jemalloc, linked in place of the C library's malloc, set up for
// what this program does most: frames, textures and encoder buffers of megabytes, made and
// dropped by many threads (the decoders, the GPU driver's, the encoder's). In transparent huge
// pages a fresh megabyte is one fault instead of 256, which on a virtual machine is most of the
// cost of touching it; with two arenas what one thread drops another soon reuses. Exports measured
// 10-16 % faster, for 13-18 % more peak memory. MALLOC_CONF in the environment still overrides
// these.

extern "C" {
// Read by jemalloc when it starts (before main).
const char* malloc_conf = "thp:always,narenas:2";
}
