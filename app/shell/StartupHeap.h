#pragma once

namespace app
{

// The allocator set up for a start-up that makes and frees many large blocks on several threads:
// one heap for every thread, whose freed pages the next blocks reuse, grown once ahead. Under a
// virtual machine the first write to a page costs more than decoding the page's pixels, but a
// page already read once by any thread of the process is written at no cost: a thread of its own
// pays for the pages the start-up will fill, ahead of the threads that fill them.
class StartupHeap
{
public:
    // Before any thread starts.
    static void Prepare();
    // Once the start-up's blocks are freed: their pages go back to the system, and the heap
    // grows and shrinks from here on as the allocator would by itself.
    static void Settle();
};

} // namespace app
