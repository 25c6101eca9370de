#pragma once

#include <QString>

#include <vector>

namespace zendrel {

// One numbered message. Level 1 is a question (Yes, No), 5 a notice (OK), 2 and 3 end the program.
struct ErrorEntry
{
    int number = 0;
    int level = 5;
    QString caption;
    QString text;
};

// The program's numbered messages, by number.
const std::vector<ErrorEntry>& errorTable();
const ErrorEntry* findError(int number);

} // namespace zendrel
