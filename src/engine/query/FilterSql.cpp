/*
 * Turns a compiled filter into an SQL condition and the list of values to bind to it. write()
 * hands the tree to one SqlWriter, which walks it depth first: a group joins the text of its
 * children, and a condition goes to the number or the text branch by the kind of its field. The
 * text travels back as return values while constants are appended to the shared SqlFilter on the
 * way, so the text must be put together in the order in which its placeholders are made.
 */
#include "engine/query/FilterSql.h"

#include <QStringList>

namespace zendrel::FilterSql {

namespace {

// IsEqualTo reaches the default; text() deals with the checked, begins-with and contains operators
// before it asks for a sign.
QString sqlSign(QueryOperator op)
{
    switch (op) {
    case QueryOperator::IsNotEqualTo:
        return QStringLiteral("<>");
    case QueryOperator::IsGreaterThan:
        return QStringLiteral(">");
    case QueryOperator::IsLessThan:
        return QStringLiteral("<");
    case QueryOperator::IsGreaterThanOrEqualTo:
        return QStringLiteral(">=");
    case QueryOperator::IsLessThanOrEqualTo:
        return QStringLiteral("<=");
    default:
        return QStringLiteral("=");
    }
}

class SqlWriter
{
public:
    SqlWriter(const QueryColumnExpressions& columns, SqlFilter& out) : m_columns(columns), m_out(out) {}

    // An empty group becomes the constant 1, true for every record. Each child gets its own
    // parentheses, since SQL binds AND tighter than OR: an AND of a and the group b OR c comes out
    // as (a) AND ((b) OR (c)).
    QString node(const CompiledFilter& c)
    {
        if (c.group) {
            if (c.children.empty())
                return QStringLiteral("1");
            QStringList parts;
            for (const CompiledFilter& child : c.children)
                parts << QLatin1Char('(') + node(child) + QLatin1Char(')');
            return parts.join(c.connector == Connector::And ? QStringLiteral(" AND ")
                                                            : QStringLiteral(" OR "));
        }
        return c.field.kind == FieldKind::Number ? number(c) : text(c);
    }

private:
    QString column(const QueryField& f) { return QLatin1Char('(') + m_columns(f) + QLatin1Char(')'); }

    QString numberOf(const QueryField& f, const CompiledFilter& c)
    {
        // NULL reads as 0, so that a comparison yields true or false and <> does not drop the
        // record. The option is taken from the condition, so both fields of a comparison are
        // treated alike: with absolute values, -7 equals 7.
        const QString e = QStringLiteral("CAST(COALESCE(") + column(f) + QStringLiteral(", 0) AS REAL)");
        return c.absolute() ? QStringLiteral("abs(") + e + QLatin1Char(')') : e;
    }

    QString textOf(const QueryField& f, const CompiledFilter& c)
    {
        const QString e = QStringLiteral("COALESCE(") + column(f) + QStringLiteral(", '')");
        return c.foldsCase() ? QStringLiteral("zfold(") + e + QLatin1Char(')') : e;
    }

    static QString asBytes(const QString& e)
    {
        return QStringLiteral("CAST(") + e + QStringLiteral(" AS BLOB)");
    }

    // A value always travels as a parameter; numbers are cast, whatever type they are bound with.
    QString parameter(const QVariant& value)
    {
        m_out.parameters << value;
        return QStringLiteral("?");
    }

    QString number(const CompiledFilter& c)
    {
        const QString left = numberOf(c.field, c);
        if (c.op == QueryOperator::IsChecked)
            return left + QStringLiteral(" <> 0");
        if (c.op == QueryOperator::IsNotChecked)
            return left + QStringLiteral(" = 0");
        const QString right =
            c.otherField ? numberOf(*c.otherField, c)
                         : QStringLiteral("CAST(") + parameter(c.number) + QStringLiteral(" AS REAL)");
        return left + QLatin1Char(' ') + sqlSign(c.op) + QLatin1Char(' ') + right;
    }

    QString text(const CompiledFilter& c)
    {
        if (c.op == QueryOperator::IsChecked || c.op == QueryOperator::IsNotChecked) {
            // Only spaces are stripped, so a field that is NULL, empty or all spaces counts as not
            // checked.
            const QString blank =
                QStringLiteral("rtrim(COALESCE(") + column(c.field) + QStringLiteral(", ''), ' ')");
            return blank +
                   (c.op == QueryOperator::IsChecked ? QStringLiteral(" <> ''") : QStringLiteral(" = ''"));
        }
        const QString left = textOf(c.field, c);
        // Called once for every place where the right side is written, because each call for a
        // constant adds another parameter.
        auto right = [&] { return c.otherField ? textOf(*c.otherField, c) : parameter(c.text); };
        switch (c.op) {
        case QueryOperator::BeginsWith:
        case QueryOperator::DoesNotBeginWith: {
            // Compared as UTF-8 bytes: SQLite's length() and substr() on text stop at a NUL, and a byte
            // prefix that ends on a whole character is a character prefix. substr() of an empty value is
            // NULL, which would leave a blank field out of both tests: it is read as empty. The right
            // side is written twice; a constant is then bound twice.
            const QString l = asBytes(left);
            // For the prefix "ab" on "abcd" the first 2 bytes are taken and compared; a value
            // shorter than the prefix comes out whole and so differs.
            const QString test = QStringLiteral("COALESCE(substr(") + l + QStringLiteral(", 1, length(") +
                                 asBytes(right()) + QStringLiteral(")), X'') = ") + asBytes(right());
            return c.op == QueryOperator::BeginsWith ? test
                                                     : QStringLiteral("NOT (") + test + QLatin1Char(')');
        }
        case QueryOperator::Contains:
            return QStringLiteral("instr(") + asBytes(left) + QStringLiteral(", ") + asBytes(right()) +
                   QStringLiteral(") > 0");
        case QueryOperator::DoesNotContain:
            return QStringLiteral("instr(") + asBytes(left) + QStringLiteral(", ") + asBytes(right()) +
                   QStringLiteral(") = 0");
        default:
            return left + QStringLiteral(" COLLATE BINARY ") + sqlSign(c.op) + QLatin1Char(' ') + right();
        }
    }

    const QueryColumnExpressions& m_columns;
    SqlFilter& m_out;
};

} // namespace

SqlFilter write(const CompiledFilter& filter, const QueryColumnExpressions& columns)
{
    SqlFilter out;
    SqlWriter writer(columns, out);
    out.where = writer.node(filter);
    return out;
}

} // namespace zendrel::FilterSql
