/*
 * Writes the bash, zsh and fish completion scripts as text, joining fixed shell code with parts
 * generated from the command table and its forms. The bash and zsh scripts hold one case arm per
 * form and work out at completion time which argument the cursor is on, using values encoded as
 * short texts. The fish script is a list of rules instead, each guarded by a condition on the
 * words typed so far. A form's key, its command with any subcommand, links the generated parts to
 * the words typed.
 */
#include "engine/commands/ShellCompletion.h"

#include "engine/commands/CommandForms.h"
#include "engine/commands/CommandTable.h"

namespace zendrel::CommandLine {

namespace {

using Kind = CommandForm::Kind;

// A value as the bash and zsh scripts pass it: "kind" or "kind:word,word", with "+" in front for a
// value that every further argument takes too.
QString kindText(const CommandForm::Value& value)
{
    // Indexed by the enumerator's number, so the order must match CommandForm::Kind. The texts are
    // also the ones that _zendrel_reply compares in both scripts; "nothing" and "words" have no
    // arm there, so they offer just their word list.
    static const char* const names[] = {"nothing", "words", "categories", "locations", "files", "folders"};
    // A repeating value of kind Words with the words a and b becomes "+words:a,b". A word must
    // hold no comma, which separates words, and no blank, which separates positionals in the
    // scripts.
    QString text = QLatin1String(names[int(value.kind)]);
    if (!value.words.isEmpty())
        text += QLatin1Char(':') + value.words.join(QLatin1Char(','));
    return value.repeats ? QLatin1Char('+') + text : text;
}

QString formKey(const CommandForm& form)
{
    // Must equal the text that the scripts build in their form variable: the command, one blank
    // and the subcommand, as in "category list".
    return form.subcommand.isEmpty() ? form.command : form.command + QLatin1Char(' ') + form.subcommand;
}

QStringList optionNames(const CommandForm& form)
{
    QStringList names;
    for (const CommandForm::Option& option : form.options)
        names << option.name;
    // --help is added here for each form, not taken from its options.
    return names << QStringLiteral("--help");
}

QStringList positionalKinds(const CommandForm& form)
{
    QStringList kinds;
    for (const CommandForm::Value& value : form.positionals)
        kinds << kindText(value);
    return kinds;
}

QStringList commandNames()
{
    QStringList names;
    // Taken from the command table, since among the forms a command with subcommands can come up
    // once for each of them.
    for (const Command& command : commandTable())
        names << QLatin1String(command.name);
    return names;
}

// The commands that have subcommands, each with them.
std::vector<std::pair<QString, QStringList>> subcommands(const std::vector<CommandForm>& forms)
{
    std::vector<std::pair<QString, QStringList>> result;
    for (const CommandForm& form : forms) {
        if (form.subcommand.isEmpty())
            continue;
        // Only the last entry is compared, so the forms of one command must stand next to each
        // other. Forms "a x", "a y", "b z" give a with x and y, then b with z. In the order "a x",
        // "b z", "a y" the command a would get two entries, and so two case arms, of which the
        // shell runs just the first.
        if (result.empty() || result.back().first != form.command)
            result.push_back({form.command, {}});
        result.back().second << form.subcommand;
    }
    return result;
}

QString firstWords()
{
    // Joined with commas, the separator that _zendrel_reply expects after the colon.
    return (QStringList{"--data", "--help", "--version"} + commandNames()).join(QLatin1Char(','));
}

} // namespace

QString bashCompletion()
{
    const std::vector<CommandForm> forms = allCommandForms();
    // The script keeps i as the index of the next word to interpret. It skips leading --data
    // pairs, then the command, then a subcommand, and so ends where the arguments begin. For
    // "zendrel --data d open" with the cursor on the next word, i goes from 1 to 3, form becomes
    // "open", and i ends at 4, the cursor's own index. The data array is local to _zendrel, yet
    // _zendrel_catalogue sees it because bash scopes local variables dynamically.
    QString s = QStringLiteral(R"SH(# bash completion for zendrel(1), made from its command table.

# The catalogue's categories or locations, one a line, from the data folder of the line completed.
_zendrel_catalogue()
{
    case $1 in
        categories) "${COMP_WORDS[0]}" "${data[@]}" category list 2>/dev/null | cut -f1 ;;
        locations) "${COMP_WORDS[0]}" "${data[@]}" list --order location --fields location 2>/dev/null ;;
    esac
}

# Fills COMPREPLY for a value: "kind" or "kind:word,word".
_zendrel_reply()
{
    local kind=${1#+} cur=$2 base list="" candidate
    base=${kind%%:*}
    [[ $kind == *:* ]] && list=${kind#*:}
    COMPREPLY=()
    local IFS=$'\n'
    [[ -n $list ]] && COMPREPLY=($(compgen -W "${list//,/$'\n'}" -- "$cur"))
    case $base in
        files) compopt -o filenames 2>/dev/null; COMPREPLY+=($(compgen -f -- "$cur")) ;;
        folders) compopt -o filenames 2>/dev/null; COMPREPLY+=($(compgen -d -- "$cur")) ;;
        categories|locations)
            while IFS= read -r candidate; do
                [[ $candidate == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$candidate")")
            done < <(_zendrel_catalogue "$base") ;;
    esac
}

_zendrel()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local -a data=()
    local i=1
    while [[ $i -lt $COMP_CWORD && ${COMP_WORDS[i]} == --data ]]; do
        data=(--data "${COMP_WORDS[i+1]}")
        i=$((i + 2))
    done
    if [[ $prev == --data ]]; then
        _zendrel_reply folders "$cur"
        return
    fi
    if [[ $i -eq $COMP_CWORD ]]; then
        _zendrel_reply "nothing:)SH");
    // The raw string before this stops inside a quoted shell argument and the next one closes it,
    // so the script reads "nothing:--data,--help,--version," and then the command names. The
    // pieces must keep meeting there without a newline.
    s += firstWords() + QStringLiteral(R"SH(" "$cur"
        return
    fi
    local form=${COMP_WORDS[i]}
    i=$((i + 1))
    case $form in
)SH");
    // One arm for each command that has subcommands. With the cursor right after the command, the
    // subcommands are offered; otherwise the typed word is added to form and i moves past it. A
    // command without subcommands matches no arm and keeps its form.
    for (const auto& [command, subs] : subcommands(forms)) {
        s += QStringLiteral("        %1)\n"
                            "            if [[ $i -eq $COMP_CWORD ]]; then\n"
                            "                _zendrel_reply \"nothing:%2\" \"$cur\"\n"
                            "                return\n"
                            "            fi\n"
                            "            form=\"$form ${COMP_WORDS[i]}\"\n"
                            "            i=$((i + 1)) ;;\n")
                 .arg(command, subs.join(QLatin1Char(',')));
    }
    s += QStringLiteral(R"SH(    esac
    local options="" positionals=""
    local -A values=()
    case $form in
)SH");
    for (const CommandForm& form : forms) {
        QStringList values;
        // Options without a value are left out of the array. That is how the script tells, by
        // testing whether a key is set, that the word after an option is its value and not an
        // argument.
        for (const CommandForm::Option& option : form.options)
            if (option.takesValue)
                values << QStringLiteral("[%1]=%2").arg(option.name, kindText(option.value));
        // The key is quoted because it can hold a blank. Options are joined with commas for the
        // word list of _zendrel_reply, but positionals with blanks, as the script splits them into
        // an array. The single arg() call fills all places in one pass, so a percent sign in an
        // inserted text is not taken for a place.
        s += QStringLiteral("        \"%1\")\n            options=\"%2\"\n            values=(%3)\n"
                            "            positionals=\"%4\" ;;\n")
                 .arg(formKey(form), optionNames(form).join(QLatin1Char(',')), values.join(QLatin1Char(' ')),
                      positionalKinds(form).join(QLatin1Char(' ')));
    }
    // An unknown form completes nothing. Otherwise an option's value is tried first, then option
    // names, then the argument at the cursor. The test against i keeps the command itself from
    // being taken for an option. Arguments are counted by stepping over options and their values.
    // With the positionals "files +words:a", count 0 takes files, count 1 takes the second, and
    // count 5 takes it again because of its plus sign.
    s += QStringLiteral(R"SH(        *) return ;;
    esac
    if [[ $((COMP_CWORD - 1)) -ge $i && -n ${values[$prev]+set} ]]; then
        _zendrel_reply "${values[$prev]}" "$cur"
        return
    fi
    if [[ $cur == -* ]]; then
        _zendrel_reply "nothing:$options" "$cur"
        return
    fi
    # Which argument this is: the words before it that are neither options nor their values.
    local n=0 j=$i w
    while [[ $j -lt $COMP_CWORD ]]; do
        w=${COMP_WORDS[j]}
        if [[ -n ${values[$w]+set} ]]; then
            j=$((j + 2))
        elif [[ $w == -* ]]; then
            j=$((j + 1))
        else
            n=$((n + 1))
            j=$((j + 1))
        fi
    done
    local -a kinds=($positionals)
    local kind=nothing
    if [[ $n -lt ${#kinds[@]} ]]; then
        kind=${kinds[n]}
    elif [[ ${#kinds[@]} -gt 0 && ${kinds[-1]} == +* ]]; then
        kind=${kinds[-1]}
    fi
    _zendrel_reply "$kind" "$cur"
}

complete -F _zendrel zendrel
)SH");
    return s;
}

QString zshCompletion()
{
    const std::vector<CommandForm> forms = allCommandForms();
    // Follows the same steps as the bash script, but zsh counts array elements from 1: the program
    // is words[1] and i starts at 2. _zendrel_reply needs no current word, because compadd does
    // the matching itself. It reads program and data from the calling function, whose locals are
    // visible to it.
    QString s = QStringLiteral(R"SH(#compdef zendrel
# zsh completion for zendrel(1), made from its command table.

# Offers what a value takes: "kind" or "kind:word,word".
_zendrel_reply() {
  local kind=${1#+} base list=
  base=${kind%%:*}
  [[ $kind == *:* ]] && list=${kind#*:}
  local -a offered
  [[ -n $list ]] && offered=(${(s:,:)list}) && compadd -a offered
  case $base in
    files) _files ;;
    folders) _files -/ ;;
    categories)
      offered=(${(f)"$("$program" "${data[@]}" category list 2>/dev/null | cut -f1)"})
      compadd -a offered ;;
    locations)
      offered=(${(f)"$("$program" "${data[@]}" list --order location --fields location 2>/dev/null)"})
      compadd -a offered ;;
  esac
}

_zendrel() {
  local program=$words[1] cur=$words[CURRENT] prev=$words[CURRENT-1]
  local -a data
  local i=2
  while (( i < CURRENT )) && [[ $words[i] == --data ]]; do
    data=(--data "$words[i+1]")
    (( i += 2 ))
  done
  if [[ $prev == --data ]]; then
    _zendrel_reply folders
    return
  fi
  if (( i == CURRENT )); then
    _zendrel_reply "nothing:)SH");
    // Spliced into an open quoted argument, as in the bash script.
    s += firstWords() + QStringLiteral(R"SH("
    return
  fi
  local form=$words[i]
  (( i++ ))
  case $form in
)SH");
    // The arms do what the bash ones do: offer the subcommands at the cursor, or add the typed one
    // to form and step past it.
    for (const auto& [command, subs] : subcommands(forms)) {
        s += QStringLiteral("    (%1)\n"
                            "      if (( i == CURRENT )); then\n"
                            "        _zendrel_reply \"nothing:%2\"\n"
                            "        return\n"
                            "      fi\n"
                            "      form=\"$form $words[i]\"\n"
                            "      (( i++ )) ;;\n")
                 .arg(command, subs.join(QLatin1Char(',')));
    }
    s += QStringLiteral(R"SH(  esac
  local options= positionals=
  local -A values
  case $form in
)SH");
    for (const CommandForm& form : forms) {
        QStringList values;
        // A zsh associative array is filled from alternating keys and values, so an option adds
        // two items here: --x taking files gives "--x files", where bash needs "[--x]=files".
        for (const CommandForm::Option& option : form.options)
            if (option.takesValue)
                values << option.name << kindText(option.value);
        s += QStringLiteral(
                 "    (\"%1\")\n      options=\"%2\"\n      values=(%3)\n      positionals=\"%4\" ;;\n")
                 .arg(formKey(form), optionNames(form).join(QLatin1Char(',')), values.join(QLatin1Char(' ')),
                      positionalKinds(form).join(QLatin1Char(' ')));
    }
    // The choice at the cursor is made in the same order as in bash. The equals sign in the
    // expansion of positionals asks for splitting at blanks, which zsh does not do by default, and
    // n+1 turns the count of earlier arguments into an index from 1.
    s += QStringLiteral(R"SH(    (*) return ;;
  esac
  if (( CURRENT - 1 >= i )) && (( ${+values[$prev]} )); then
    _zendrel_reply "$values[$prev]"
    return
  fi
  if [[ $cur == -* ]]; then
    _zendrel_reply "nothing:$options"
    return
  fi
  # Which argument this is: the words before it that are neither options nor their values.
  local n=0 j=$i w
  while (( j < CURRENT )); do
    w=$words[j]
    if (( ${+values[$w]} )); then
      (( j += 2 ))
    elif [[ $w == -* ]]; then
      (( j++ ))
    else
      (( n++, j++ ))
    fi
  done
  local -a kinds
  kinds=(${=positionals})
  local kind=nothing
  if (( n < $#kinds )); then
    kind=$kinds[n+1]
  elif (( $#kinds )) && [[ $kinds[-1] == +* ]]; then
    kind=$kinds[-1]
  fi
  _zendrel_reply "$kind"
}

_zendrel "$@"
)SH");
    return s;
}

QString fishCompletion()
{
    const std::vector<CommandForm> forms = allCommandForms();
    // Fish evaluates a condition for each rule, so the helpers come first and the rules after
    // them. __zendrel_form compares the words typed before the cursor with its arguments. With
    // --exactly the counts must agree too, which suits the word right after a command; without it
    // a prefix is enough. After "category list x" the condition "category list" holds, but
    // "--exactly category" does not.
    QString s = QStringLiteral(R"SH(# fish completion for zendrel(1), made from its command table.

# The words typed after the program and --data DIR.
function __zendrel_words
    set -l tokens (commandline -opc)
    set -e tokens[1]
    while test (count $tokens) -ge 2; and test "$tokens[1]" = --data
        set -e tokens[1..2]
    end
    # printf with no word would still print a line.
    set -q tokens[1]; and printf '%s\n' $tokens
end

# Whether the words typed begin with the arguments; with --exactly, whether they are the arguments.
function __zendrel_form
    set -l exactly 0
    if test "$argv[1]" = --exactly
        set exactly 1
        set -e argv[1]
    end
    set -l typed (__zendrel_words)
    test (count $typed) -ge (count $argv); or return 1
    test $exactly -eq 0; or test (count $typed) -eq (count $argv); or return 1
    for k in (seq (count $argv))
        test "$typed[$k]" = "$argv[$k]"; or return 1
    end
    return 0
end

# --data DIR of the line completed, for the catalogue's categories and locations.
function __zendrel_data
    set -l tokens (commandline -opc)
    set -l at (contains -i -- --data $tokens); and set -q tokens[(math $at + 1)]
    and printf '%s\n' --data $tokens[(math $at + 1)]
end

function __zendrel_categories
    zendrel (__zendrel_data) category list 2>/dev/null | string split -f1 \t
end

function __zendrel_locations
    zendrel (__zendrel_data) list --order location --fields location 2>/dev/null
end

complete -c zendrel -f
complete -c zendrel -n '__zendrel_form --exactly' -l data -x -a '(__fish_complete_directories)'
complete -c zendrel -n '__zendrel_form --exactly' -l help
complete -c zendrel -n '__zendrel_form --exactly' -l version
)SH");
    // Offered only while no word but --data pairs has been typed. Fish splits the -a list at
    // blanks, so the names are joined with blanks here, not commas.
    s += QStringLiteral("complete -c zendrel -n '__zendrel_form --exactly' -a '%1'\n")
             .arg(commandNames().join(QLatin1Char(' ')));
    // Subcommands are offered only directly after their command, before any further word.
    for (const auto& [command, subs] : subcommands(forms))
        s += QStringLiteral("complete -c zendrel -n '__zendrel_form --exactly %1' -a '%2'\n")
                 .arg(command, subs.join(QLatin1Char(' ')));
    // What a value takes, as complete's arguments.
    const auto arguments = [](const CommandForm::Value& value) {
        // The fixed words come first, then a command substitution that fish runs at completion
        // time. Words a and b with kind Categories give -a 'a b (__zendrel_categories)'. The list
        // stands in single quotes, so a word must not contain one.
        QString words = value.words.join(QLatin1Char(' '));
        switch (value.kind) {
        case Kind::Categories:
            words += QStringLiteral(" (__zendrel_categories)");
            break;
        case Kind::Locations:
            words += QStringLiteral(" (__zendrel_locations)");
            break;
        case Kind::Folders:
            words += QStringLiteral(" (__fish_complete_directories)");
            break;
        case Kind::Files:
            // Returns early because files are not a list of candidates: -F lets fish offer file
            // names again, which the script's general "complete -c zendrel -f" turns off.
            return QStringLiteral("-F") +
                   (words.isEmpty() ? QString() : QStringLiteral(" -a '%1'").arg(words));
        // The remaining kinds add no source of their own and offer just their words, if there are
        // some.
        default:
            break;
        }
        // Removes the leading blank left when a source was added to an empty word list. An empty
        // result means there is nothing to offer.
        words = words.trimmed();
        return words.isEmpty() ? QString() : QStringLiteral("-a '%1'").arg(words);
    };
    for (const CommandForm& form : forms) {
        // Without --exactly, so the rules stay in force however many arguments follow the command.
        const QString condition = QStringLiteral("-n '__zendrel_form %1'").arg(formKey(form));
        for (const CommandForm::Option& option : form.options) {
            // Fish's -l takes the long name without its dashes: "--order" becomes "order".
            s += QStringLiteral("complete -c zendrel %1 -l %2").arg(condition, option.name.mid(2));
            if (option.takesValue) {
                const QString taken = arguments(option.value);
                // Both demand a value, but -x also rules out file names, which would work against
                // -F; hence -r for files.
                s += taken.startsWith(QLatin1String("-F")) ? QStringLiteral(" -r ") + taken
                                                           : QStringLiteral(" -x ") + taken;
            }
            // Each option's line is built without a newline. Trimming removes the blank that
            // follows -x when there is nothing to offer, and then the newline is added. The start
            // of the script is a # sign, so nothing is lost there.
            s = s.trimmed() + QLatin1Char('\n');
        }
        s += QStringLiteral("complete -c zendrel %1 -l help\n").arg(condition);
        // The rules of all positionals share one condition, so fish offers their candidates
        // together and does not count arguments as the other two scripts do. A value with nothing
        // to offer gets no rule.
        for (const CommandForm::Value& value : form.positionals) {
            const QString taken = arguments(value);
            if (!taken.isEmpty())
                s += QStringLiteral("complete -c zendrel %1 %2\n").arg(condition, taken);
        }
    }
    return s;
}

} // namespace zendrel::CommandLine
