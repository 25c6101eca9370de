#pragma once

namespace zendrel {

// Why a filter text cannot be used: the first group are faults of the text itself, the second are
// faults against the field list in use.
enum class FilterError
{
    None,
    UnexpectedEnd,       // the text stops before a condition is complete
    UnexpectedText,      // a word or sign where another was expected
    UnterminatedText,    // a quoted value without its closing quote
    UnknownOption,       // an option in brackets that the language does not know
    TooDeep,             // parentheses nested deeper than FilterParser::kMaxNesting
    UnknownField,        // a field that the field list does not hold
    OperatorNotForField, // "begins with" or "contains" on a number field
    MissingValue,        // a comparison without its value
    NotANumber,          // a number field compared with a value that is not a number
    FieldKindMismatch,   // a field compared with another field of the other kind
    OptionNotForField,   // "case sensitive" on a number field, "absolute values" on a text field
};

} // namespace zendrel
