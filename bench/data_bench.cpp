// Shows that parsing and printing JSON and growing a memory stream take time in proportion to the
// size: for each size the cost per megabyte is compared with that of the first size.
#include "core/text/StringConversions.h"
#include "data/json/CJsonParser.h"
#include "data/json/CJsonPrinter.h"
#include "data/streams/CMemoryIOStream.h"
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace tavo;

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr int sizesInMegabytes[] = {1, 2, 5, 10};
constexpr std::int32_t streamWrite = 100;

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

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Row {
    double megabytes;
    double parse;
    double print;
    double stream;
};

} // namespace

int main() {
    std::vector<Row> rows;
    for (int size : sizesInMegabytes) {
        const std::string json = jsonOfSize(static_cast<std::size_t>(size * megabyte));
        const String text = fromUTF8(json.data(), static_cast<int>(json.size()));
        Row row{json.size() / megabyte, 0, 0, 0};
        P<IVariant> root;
        row.parse = millisecondsOf([&] {
            CJsonParser parser;
            root = parser.parse(text);
        });
        row.print = millisecondsOf([&] {
            CJsonPrinter printer(false);
            printer.print(root.get());
        });
        const std::vector<char> chunk(streamWrite, 'x');
        row.stream = millisecondsOf([&] {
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
    return 0;
}
