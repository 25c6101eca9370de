/*
 * Turns filter text into a query tree, or into the first fault and its position. parse builds a
 * Reader, whose constructor reads the first token; run then descends through orList, andList and
 * element, while comparison, operand and options fill in one condition. They work from a single
 * current token and call advance once it is used. A fault is stored once and the levels above back
 * out by testing failed(). isFieldName and isNumber apply the same character rules to text from
 * elsewhere.
 */
#include "engine/query/FilterParser.h"

#include <array>

namespace zendrel::FilterParser {

namespace {

// None of these can name a field: element and operand refuse them where a field is due. The option
// words (case, sensitive, absolute, values) are absent because they are looked for only inside
// brackets, so fields may bear those names.
constexpr std::array<const char*, 8> kWords{"and",  "or",       "not", "begins",
                                            "with", "contains", "is",  "checked"};

bool isWord(const QString& text)
{
    for (const char* w : kWords) {
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// Plain 0 to 9 only, unlike isLetterOrNumber, which also takes digits of other scripts. Those may
// stand inside a name but cannot begin a number.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// For quoted text, `text` holds the value without its outer quotes and with doubled quotes made
// single. `position` is where the token starts, after any blanks.
struct Token
{
    enum class Type
    {
        End,
        Name,
        Text,
        Number,
        Sign
    };
    Type type = Type::End;
    QString text;
    int position = 0;
};

// Splits the text into tokens on demand and reads it by recursive descent.
class Reader
{
public:
    explicit Reader(const QString& text) : m_text(text) { advance(); }

    FilterParseResult run()
    {
        FilterParseResult result;
        // The error test matters here: an unreadable first character also leaves an End token, and
        // must not pass for a blank text.
        if (m_token.type == Token::Type::End && m_error == FilterError::None)
            return result;
        QueryNode query = orList();
        // One complete query was read but text remains: in a = 1 b = 2 the fault is at b, position
        // 6.
        if (m_error == FilterError::None && m_token.type != Token::Type::End)
            fail(FilterError::UnexpectedText);
        if (m_error != FilterError::None) {
            result.error = m_error;
            result.position = m_errorPosition;
            return result;
        }
        result.query = normalized(std::move(query));
        return result;
    }

private:
    // Keeps the first fault and ignores later ones, which may only follow from it. Without an
    // explicit position the current token's start is used, and unexpected text at the end turns
    // into UnexpectedEnd: "a =" gives UnexpectedEnd at position 3.
    void fail(FilterError error, int position = -1)
    {
        if (m_error != FilterError::None)
            return;
        m_error = error;
        m_errorPosition = position >= 0 ? position : m_token.position;
        if (position < 0 && m_token.type == Token::Type::End && error == FilterError::UnexpectedText)
            m_error = FilterError::UnexpectedEnd;
    }

    bool failed() const { return m_error != FilterError::None; }

    // Reads the token at m_pos into m_token. It can record a fault itself, so a rule that has just
    // advanced may already have failed.
    void advance()
    {
        int i = m_pos;
        while (i < m_text.size() && m_text[i].isSpace())
            ++i;
        m_token = Token{};
        m_token.position = int(i);
        if (i >= m_text.size()) {
            m_pos = i;
            return;
        }
        const QChar c = m_text[i];
        if (c == QLatin1Char('"')) {
            QString value;
            ++i;
            for (;;) {
                if (i >= m_text.size()) {
                    fail(FilterError::UnterminatedText, m_token.position);
                    m_token.type = Token::Type::End;
                    m_pos = i;
                    return;
                }
                // Two quotes in a row are one literal quote; a single one closes the value. So
                // "a""b" yields a"b, and "" yields the empty text.
                if (m_text[i] == QLatin1Char('"')) {
                    if (i + 1 < m_text.size() && m_text[i + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += m_text[i++];
            }
            m_token.type = Token::Type::Text;
            m_token.text = value;
        } else if (isDigit(c) || (c == QLatin1Char('-') && i + 1 < m_text.size() && isDigit(m_text[i + 1]))) {
            // A minus may begin a number only with a digit directly behind it: -5 is read, while -
            // 5 is unexpected text.
            const int start = i;
            ++i;
            while (i < m_text.size() && isDigit(m_text[i]))
                ++i;
            if (i + 1 < m_text.size() && m_text[i] == QLatin1Char('.') && isDigit(m_text[i + 1])) {
                i += 2;
                while (i < m_text.size() && isDigit(m_text[i]))
                    ++i;
            }
            m_token.type = Token::Type::Number;
            m_token.text = m_text.mid(start, i - start);
            // Without this test 12ab would split into a number and a name. The fault is placed at
            // the first character that does not fit, two places after the start of 12ab; in 5. it
            // is the dot.
            if (i < m_text.size() && (isNamePart(m_text[i]) || m_text[i] == QLatin1Char('.')))
                fail(FilterError::UnexpectedText, i);
        } else if (isNameStart(c)) {
            const int start = i;
            while (i < m_text.size() && isNamePart(m_text[i]))
                ++i;
            m_token.type = Token::Type::Name;
            m_token.text = m_text.mid(start, i - start);
        } else if (c == QLatin1Char('<') && i + 1 < m_text.size() &&
                   (m_text[i + 1] == QLatin1Char('>') || m_text[i + 1] == QLatin1Char('='))) {
            // The two-character signs are tried before the single ones; otherwise <= would come
            // out as < followed by =.
            m_token.type = Token::Type::Sign;
            m_token.text = m_text.mid(i, 2);
            i += 2;
        } else if (c == QLatin1Char('>') && i + 1 < m_text.size() && m_text[i + 1] == QLatin1Char('=')) {
            m_token.type = Token::Type::Sign;
            m_token.text = m_text.mid(i, 2);
            i += 2;
        } else if (QStringLiteral("()[],=<>").contains(c)) {
            m_token.type = Token::Type::Sign;
            m_token.text = c;
            ++i;
        } else {
            fail(FilterError::UnexpectedText, i);
            m_token.type = Token::Type::End;
        }
        m_pos = i;
    }

    bool atSign(const char* sign) const
    {
        return m_token.type == Token::Type::Sign && m_token.text == QLatin1String(sign);
    }

    bool atWord(const char* word) const
    {
        return m_token.type == Token::Type::Name &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool expectWord(const char* word)
    {
        if (!atWord(word)) {
            fail(FilterError::UnexpectedText);
            return false;
        }
        advance();
        return true;
    }

    // Each side is a whole andList, so AND binds tighter: a = 1 OR b = 2 AND c = 3 becomes an OR
    // group of a = 1 and an AND group. A lone item is returned without a group around it.
    QueryNode orList()
    {
        std::vector<QueryNode> items{andList()};
        while (!failed() && atWord("or")) {
            advance();
            items.push_back(andList());
        }
        return items.size() == 1 ? std::move(items.front())
                                 : QueryNode::makeGroup(Connector::Or, std::move(items));
    }

    QueryNode andList()
    {
        std::vector<QueryNode> items{element()};
        while (!failed() && atWord("and")) {
            advance();
            items.push_back(element());
        }
        return items.size() == 1 ? std::move(items.front())
                                 : QueryNode::makeGroup(Connector::And, std::move(items));
    }

    // What this returns after a fault does not matter, because run checks the error before it uses
    // the tree.
    QueryNode element()
    {
        if (failed())
            return {};
        if (atSign("(")) {
            // Tested before the parenthesis is consumed: 100 may be open at once, and the 101st is
            // refused at its own position.
            if (m_depth == kMaxNesting) {
                fail(FilterError::TooDeep);
                return {};
            }
            advance();
            ++m_depth;
            QueryNode inner = orList();
            --m_depth;
            if (!failed() && !atSign(")"))
                fail(FilterError::UnexpectedText);
            if (!failed())
                advance();
            return inner;
        }
        // In a = 1 AND or = 2 the second condition is refused at "or", which is not taken for a
        // field.
        if (m_token.type != Token::Type::Name || isWord(m_token.text)) {
            fail(FilterError::UnexpectedText);
            return {};
        }
        QueryCondition c;
        c.field = m_token.text;
        advance();
        if (!comparison(c))
            return {};
        if (QueryOperators::takesValue(c.op) && !operand(c))
            return {};
        if (atSign("[") && !options(c))
            return {};
        return QueryNode::makeCondition(c);
    }

    // Sets c.op and moves past the comparison, leaving the current token on the value or on
    // whatever follows. Signs are compared as whole tokens, so the order of the table does not
    // matter.
    bool comparison(QueryCondition& c)
    {
        static const std::array<std::pair<const char*, QueryOperator>, 6> signs{{
            {"=", QueryOperator::IsEqualTo},
            {"<>", QueryOperator::IsNotEqualTo},
            {">", QueryOperator::IsGreaterThan},
            {"<", QueryOperator::IsLessThan},
            {">=", QueryOperator::IsGreaterThanOrEqualTo},
            {"<=", QueryOperator::IsLessThanOrEqualTo},
        }};
        for (const auto& [sign, op] : signs) {
            if (atSign(sign)) {
                c.op = op;
                advance();
                return true;
            }
        }
        if (atWord("begins")) {
            advance();
            c.op = QueryOperator::BeginsWith;
            return expectWord("with");
        }
        if (atWord("contains")) {
            advance();
            c.op = QueryOperator::Contains;
            return true;
        }
        if (atWord("not")) {
            advance();
            if (atWord("contains")) {
                advance();
                c.op = QueryOperator::DoesNotContain;
                return true;
            }
            // With "contains" ruled out, only "begins with" can follow. The operator is set before
            // the words are confirmed, which does no harm: a missing word makes element drop the
            // condition.
            c.op = QueryOperator::DoesNotBeginWith;
            return expectWord("begins") && expectWord("with");
        }
        if (atWord("is")) {
            advance();
            if (atWord("not")) {
                advance();
                c.op = QueryOperator::IsNotChecked;
            } else {
                c.op = QueryOperator::IsChecked;
            }
            return expectWord("checked");
        }
        fail(FilterError::UnexpectedText);
        return false;
    }

    // Numbers and quoted texts both become constants kept as text, so = 5 and = "5" give the same
    // operand. The kind of the field is not looked at here.
    bool operand(QueryCondition& c)
    {
        switch (m_token.type) {
        case Token::Type::Text:
        case Token::Type::Number:
            c.operand = {OperandKind::Constant, m_token.text};
            break;
        case Token::Type::Name:
            if (isWord(m_token.text)) {
                fail(FilterError::UnexpectedText);
                return false;
            }
            c.operand = {OperandKind::Field, m_token.text};
            break;
        default:
            fail(FilterError::UnexpectedText);
            return false;
        }
        advance();
        return !failed();
    }

    // Starts on the opening bracket and ends just past the closing one. At least one option is
    // needed, so [] fails, as does a comma with nothing after it. Repeating an option is accepted
    // and sets the same value again.
    bool options(QueryCondition& c)
    {
        advance(); // "["
        for (;;) {
            if (atWord("case")) {
                advance();
                if (!atWord("sensitive")) {
                    fail(FilterError::UnknownOption);
                    return false;
                }
                c.caseMatching = CaseMatching::CaseSensitive;
            } else if (atWord("absolute")) {
                advance();
                if (!atWord("values")) {
                    fail(FilterError::UnknownOption);
                    return false;
                }
                c.numberMatching = NumberMatching::AbsoluteValues;
            } else {
                fail(m_token.type == Token::Type::Name ? FilterError::UnknownOption
                                                       : FilterError::UnexpectedText);
                return false;
            }
            advance();
            if (atSign(",")) {
                advance();
                continue;
            }
            if (atSign("]")) {
                advance();
                return !failed();
            }
            fail(FilterError::UnexpectedText);
            return false;
        }
    }

    // A reference, so the text must outlive the Reader; in parse the Reader is a temporary that
    // ends with the statement.
    const QString& m_text;
    int m_pos = 0;
    int m_depth = 0; // parentheses open at the current token
    Token m_token;
    FilterError m_error = FilterError::None;
    int m_errorPosition = -1;
};

} // namespace

FilterParseResult parse(const QString& text)
{
    return Reader(text).run();
}

bool isFieldName(const QString& name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isNamePart(c))
            return false;
    }
    return !isWord(name);
}

bool isNumber(const QString& text)
{
    int i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-'))
        ++i;
    const int digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digitsStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != QLatin1Char('.'))
        return false;
    const int fractionStart = ++i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i > fractionStart && i == text.size();
}

} // namespace zendrel::FilterParser
