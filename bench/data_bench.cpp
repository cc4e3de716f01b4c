// Shows that parsing and printing JSON and growing a memory stream take time in proportion to the
// size: for each size the cost per megabyte is compared with that of the first size. Given a folder,
// it also writes each document there, with its timings in timings.tsv, so that scripts/bench.sh can
// time another JSON implementation on the same documents.
#include "core/text/StringConversions.h"
#include "data/json/CJsonParser.h"
#include "data/json/CJsonPrinter.h"
#include "data/streams/CMemoryIOStream.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace tavo;

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr int sizesInMegabytes[] = {1, 2, 5, 10};
constexpr std::int32_t streamWrite = 100;
/// Each figure is the best of this many runs.
constexpr int runs = 3;

/// An object of members, each a small nested object, until the text reaches the size.
std::string jsonOfSize(std::size_t bytes) {
    std::string text = "{";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i)
            text += ",";
        text += "\"key" + std::to_string(i) + "\":{\"name\":\"item " + std::to_string(i) +
                "\",\"values\":[1,2.5,-300,true,null],\"note\":\"line\\nbreak \\u00e9\"}";
    }
    return text + "}";
}

/// Before each run, untimed, prepare drops what the last run made.
double bestMillisecondsOf(
    const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? ms : std::min(best, ms);
    }
    return best;
}

struct Row {
    double megabytes;
    double parse;
    double print;
    double stream;
    std::string file;
};

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1]) + "\\" : std::string();
    std::vector<Row> rows;
    for (int size : sizesInMegabytes) {
        const std::string json = jsonOfSize(static_cast<std::size_t>(size * megabyte));
        // UTF-16 text, as the text-file reader gives it for a UTF-8 file.
        const String text = toWChar(fromUTF8(json.data(), static_cast<int>(json.size())));
        Row row{json.size() / megabyte, 0, 0, 0, "json-" + std::to_string(size) + "mb.json"};
        if (!folder.empty())
            std::ofstream(folder + row.file, std::ios::binary)
                .write(json.data(), static_cast<std::streamsize>(json.size()));
        P<IVariant> root;
        row.parse = bestMillisecondsOf(
            [&] {
                CJsonParser parser;
                root = parser.parse(text);
            },
            [&] { root = nullptr; });
        String printed;
        row.print = bestMillisecondsOf(
            [&] {
                CJsonPrinter printer(false);
                printed = printer.print(root.get());
            },
            [&] { printed = String(); });
        const std::vector<char> chunk(streamWrite, 'x');
        row.stream = bestMillisecondsOf([&] {
            P<CMemoryIOStream> stream = makeP<CMemoryIOStream>();
            for (std::size_t written = 0; written < json.size(); written += streamWrite)
                stream->write(chunk.data(), streamWrite);
        });
        rows.push_back(row);
    }
    std::printf("%8s %12s %12s %12s   cost per MB relative to the first size\n", "MB", "parse ms", "print ms",
                "stream ms");
    const Row& base = rows.front();
    for (const Row& row : rows) {
        auto relative = [&](double ms, double baseMs) { return (ms / row.megabytes) / (baseMs / base.megabytes); };
        std::printf("%8.2f %12.1f %12.1f %12.1f   parse %.2f  print %.2f  stream %.2f\n", row.megabytes, row.parse,
                    row.print, row.stream, relative(row.parse, base.parse), relative(row.print, base.print),
                    relative(row.stream, base.stream));
    }
    if (!folder.empty()) {
        std::ofstream timings(folder + "timings.tsv");
        for (const Row& row : rows)
            timings << row.file << '\t' << row.megabytes << '\t' << row.parse << '\t' << row.print << '\n';
    }
    return 0;
}
