// The main of a fuzz target in the everyday build: runs the target once over each saved input
// (the files of the folders and the files named on the command line), without mutation, so
// that a fault once found stays found. A missing folder holds no input. A run works in a new
// temporary folder of its own: what a target writes where it stands (a configuration saved at
// exit, say) never lands beside the build or meets another run's.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{

namespace fs = std::filesystem;

fs::path g_workFolder;

void RemoveWorkFolder()
{
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(g_workFolder, ignored);
}

void WorkInAFolderOfItsOwn()
{
    std::string pattern = (fs::temp_directory_path() / "vesk-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    g_workFolder = pattern;
    // Before any service of the target starts: at exit theirs run first and save into it.
    std::atexit(RemoveWorkFolder);
    fs::current_path(g_workFolder);
}

// Named before the run moves into its own folder: the paths are made whole.
std::vector<fs::path> InputsOf(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const fs::path path = fs::absolute(argv[i]);
        if (fs::is_regular_file(path))
            inputs.push_back(path);
        else if (fs::is_directory(path))
        {
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
    }
    return inputs;
}

// The input in a block of exactly its size, so that a read past its end is caught.
void Replay(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto block = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    std::fprintf(stderr, "Running: %s\n", path.c_str());
    LLVMFuzzerTestOneInput(block.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<fs::path> inputs = InputsOf(argc, argv);
    WorkInAFolderOfItsOwn();
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& path : inputs)
        Replay(path);
    std::fprintf(stderr, "Replayed %zu inputs\n", inputs.size());
    return 0;
}
