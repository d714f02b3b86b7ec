/*
 * Turns a parts bin's file into a StockFile whose texts are ready to show. The format is picked
 * from both the path and the bytes, and the reader's diagnostics become notes whether or not the
 * bin was accepted. On a refusal the values stay empty.
 */
#include "cli/stock_file.h"

#include "cli/file_text.h"
#include "design/parts_bin.h"
#include "present/parts_bin_sentences.h"

namespace ostrevo::cli {

StockFile LoadStockFile(std::string_view path, TLanguage language, char separator) {
    StockFile stock;
    auto text = ReadFileText(path, language);
    if (auto* refusal = std::get_if<ValueRefusal>(&text)) {
        stock.refusal = std::move(refusal->message);
        return stock;
    }
    const std::string& bytes = std::get<std::string>(text);
    const auto read = design::ReadPartsBin(bytes, design::PartsBinFormatOf(path, bytes));
    const auto* bin = std::get_if<design::PartsBin>(&read);
    const auto* refusal = std::get_if<design::PartsBinRefusal>(&read);
    // Both pointers look into one variant, so a null bin means that refusal can be dereferenced.
    for (const design::BinDiagnostic& d :
         bin != nullptr ? bin->diagnostics : refusal->diagnostics) {
        stock.notes.push_back(design::BinDiagnosticText(d, path, language, separator));
    }
    if (refusal != nullptr) {
        stock.refusal = design::PartsBinRefusalText(*refusal, path, language);
        return stock;
    }
    stock.values = bin->values;
    return stock;
}

} // namespace ostrevo::cli
