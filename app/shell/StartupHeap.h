#pragma once

namespace app
{

// The allocator set up for a start-up that makes and frees many large blocks on several threads:
// one heap for every thread, whose freed pages the next blocks reuse, grown once ahead in large
// pages. Each page first written costs a fault, and under a virtual machine a fault costs more
// than decoding the page's pixels; large pages take a fault for 512 small ones.
class StartupHeap
{
public:
    // Before any thread starts.
    static void Prepare();
    // Once the start-up's blocks are freed: their pages go back to the system, and the heap
    // grows and shrinks from here on in small pages as the allocator would by itself.
    static void Settle();
};

} // namespace app
