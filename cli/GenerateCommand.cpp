/*
 * Turns the command line into a generated system on standard output, once the caller has found one
 * of its options set. Every argument is checked before anything is written, so a refusal leaves
 * standard output empty and puts only the usage on standard error. The order and the variant are
 * read by the same number parser, the order with a tighter upper limit.
 */
#include "cli/GenerateCommand.hpp"

#include <iostream>
#include <optional>
#include <string>

#include "cli/SolveStatus.hpp"
#include "platform/DecimalSeparator.hpp"
#include "solver/SimpleIt.hpp"
#include "system/RandomSystemTexts.hpp"
#include "system/SystemFileFormat.hpp"

namespace {

const char WrongGenerate[] =
    "Использование: jacobi-solve --generate N --variant V [--shuffle]\n"
    "  N — порядок системы, от 1 до 50; V — номер варианта, от 1 до 999999999.\n";

// The limit is tested before the narrowing to int: 50 passes, 51 gives nullopt, as does a text
// VariantNumber refuses.
std::optional<int> OrderOf(const QString& text) {
    const std::optional<std::uint32_t> order = VariantNumber(text.toStdString());
    if (!order || *order > std::uint32_t(MaxOrder)) return std::nullopt;
    return int(*order);
}

}  // namespace

// One option is enough, so that --shuffle alone is answered with the usage by Generate.
bool AsksToGenerate(const QCommandLineParser& parser, const TGenerateOptions& options) {
    return parser.isSet(options.Generate) || parser.isSet(options.Variant) ||
           parser.isSet(options.Shuffle);
}

// Nothing else may stand beside it: no file, no other option, the order and the variant once.
int Generate(const QCommandLineParser& parser, const TGenerateOptions& options) {
    const QStringList orders = parser.values(options.Generate);
    const QStringList variants = parser.values(options.Variant);
    // values() keeps each occurrence, so "--generate 5 --generate 6" gives two orders and is
    // refused, where value() would quietly take the last.
    const std::optional<int> n = orders.size() == 1 ? OrderOf(orders.front()) : std::nullopt;
    const std::optional<std::uint32_t> variant =
        variants.size() == 1 ? VariantNumber(variants.front().toStdString()) : std::nullopt;
    bool alone = parser.positionalArguments().isEmpty();
    for (const QString& name : parser.optionNames())
        alone = alone &&
                (options.Generate.names().contains(name) ||
                 options.Variant.names().contains(name) || options.Shuffle.names().contains(name));
    if (!n || !variant || !alone) {
        std::cerr << WrongGenerate;
        return WrongArguments;
    }
    std::cout << FormatSystem(
        RandomSystemTexts(*n, *variant, parser.isSet(options.Shuffle), DecimalSeparator()));
    return Solved;
}
