// The tables of docs/*.md as tests read them, to compare a table the code
// holds with the one the documentation shows.
#pragma once

#include "test_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::test {

// The cells of one table line `| a | b |`, without their surrounding spaces.
inline std::vector<std::string> table_cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The rows of the first table under the line `section` of docs/`document`
// whose header line starts with `header`, each as its cells; none, with a
// failure, when there is no such table.
inline std::vector<std::vector<std::string>> doc_table(std::string_view document, std::string_view section,
                                                       std::string_view header) {
    std::istringstream doc(read_file(std::filesystem::path(TW_DOCS_DIR) / document));
    std::string line;
    const auto skip_to = [&](std::string_view start) {
        while (std::getline(doc, line) && line.rfind(start, 0) != 0) continue;
    };
    skip_to(section);
    skip_to(header);
    std::getline(doc, line);  // |---|---|
    std::vector<std::vector<std::string>> rows;
    if (line.rfind("|---", 0) != 0) {
        ADD_FAILURE() << "no table \"" << header << "\" under \"" << section << "\" in docs/" << document;
        return rows;
    }
    while (std::getline(doc, line) && line.rfind("|", 0) == 0) rows.push_back(table_cells(line));
    return rows;
}

}  // namespace tessarwick::test
