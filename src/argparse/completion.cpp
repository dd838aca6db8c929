#include "argparse/completion.hpp"

#include <string_view>
#include <vector>

namespace argparse {
namespace {

// One command of the grammar with the name its completion logic knows it by.
struct Node {
    const Command* command;
    std::string id;  // "yav", "yav_live", "yav_live_start"
    const Command* parent;
};

std::string id_for(std::string_view parent, std::string_view name) {
    std::string id(parent);
    id.push_back('_');
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        id.push_back(plain ? c : '_');
    }
    return id;
}

void collect(const Command& command, const std::string& id, const Command* parent, std::vector<Node>& nodes) {
    nodes.push_back(Node{&command, id, parent});
    for (const Command& child : command.subcommands()) {
        collect(child, id_for(id, child.name()), &command, nodes);
    }
}

std::vector<Node> nodes_of(const Command& root) {
    std::vector<Node> nodes;
    collect(root, std::string(root.name()), nullptr, nodes);
    return nodes;
}

// "parent:word" -> child id, for every subcommand name and alias.
struct Step {
    std::string from;
    std::string word;
    std::string to;
};

// After `help`, a word names a command whose help is wanted: the next word
// is one of that command's subcommands, as after its own `help`, or nothing.
// `parent_id` is the id of the help command's parent.
void add_help_steps(const Node& help, std::string_view parent_id, std::vector<Step>& steps) {
    for (const Command& target : help.parent->subcommands()) {
        if (target.chosen_action() == Action::show_help) {
            continue;
        }
        const std::string target_id = id_for(parent_id, target.name());
        const std::string to = target.has_subcommands() ? id_for(target_id, "help") : help.id + "_end";
        steps.push_back(Step{help.id, std::string(target.name()), to});
    }
}

std::vector<Step> steps_of(const std::vector<Node>& nodes) {
    std::vector<Step> steps;
    for (const Node& node : nodes) {
        for (const Command& child : node.command->subcommands()) {
            const std::string to = id_for(node.id, child.name());
            steps.push_back(Step{node.id, std::string(child.name()), to});
            if (!child.hidden_alias_name().empty()) {
                steps.push_back(Step{node.id, std::string(child.hidden_alias_name()), to});
            }
            if (child.chosen_action() == Action::show_help) {
                add_help_steps(Node{&child, to, node.command}, node.id, steps);
            }
        }
    }
    return steps;
}

// The words a node offers where a subcommand may come: its visible
// subcommands, or, for the help command, the commands whose help it shows.
std::vector<const Command*> offered_commands(const Node& node) {
    const bool help = node.command->chosen_action() == Action::show_help && node.parent != nullptr;
    return help ? listed_subcommands(*node.parent, true) : listed_subcommands(*node.command);
}

std::vector<std::string> visible_commands(const Node& node) {
    std::vector<std::string> names;
    for (const Command* child : offered_commands(node)) {
        names.emplace_back(child->name());
    }
    return names;
}

std::vector<std::string> option_words(const Command& command) {
    std::vector<std::string> words;
    for (const Arg& arg : command.all_arguments()) {
        if (arg.kind == ArgKind::positional) {
            continue;
        }
        if (arg.short_name != '\0') {
            words.push_back(std::string{'-', arg.short_name});
        }
        words.push_back("--" + std::string(arg.long_name));
    }
    return words;
}

// Options whose next word is their value, as "-m" and "--message": those
// that take a path, or the others.
std::vector<std::string> value_options(const Command& command, bool paths) {
    std::vector<std::string> words;
    for (const Arg& arg : command.arguments()) {
        if (arg.kind == ArgKind::option && (arg.type == ValueType::path) == paths) {
            if (arg.short_name != '\0') {
                words.push_back(std::string{'-', arg.short_name});
            }
            words.push_back("--" + std::string(arg.long_name));
        }
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string out;
    for (const std::string& word : words) {
        out.append(out.empty() ? "" : separator).append(word);
    }
    return out;
}

// A text inside single quotes, for POSIX shells.
std::string single_quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out.append(c == '\'' ? "'\\''" : std::string(1, c));
    }
    return out + "'";
}

// A text inside single quotes, for fish.
std::string fish_quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "'";
}

// POSIX `case` arms, shared by bash and zsh: from "command:word" to the
// subcommand the word names.
// `also` runs on entering a subcommand (forgetting the options given above).
std::string walk_arms(const std::vector<Node>& nodes, std::string_view also) {
    std::string out;
    for (const Step& step : steps_of(nodes)) {
        out += "            " + single_quoted(step.from + ":" + step.word) + ") cmdpath=" + step.to +
               std::string(also) + " ;;\n";
    }
    return out;
}

// "name:description" for zsh's _describe, the colons of the name escaped.
std::string described(std::string_view name, std::string_view description) {
    std::string out;
    for (const char c : name) {
        if (c == ':') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return single_quoted(out + ":" + std::string(description));
}

// POSIX `case` arms for the word after an option that takes a value.
std::string value_arms(const std::vector<Node>& nodes, bool paths, std::string_view action) {
    std::string out;
    for (const Node& node : nodes) {
        for (const std::string& option : value_options(*node.command, paths)) {
            out.append("        ").append(single_quoted(node.id + ":" + option)).append(") ").append(action);
            out.append(" ;;\n");
        }
    }
    return out;
}

}  // namespace

// Completion offers only what can parse: subcommands where one may come,
// options not given yet, files only for options that take a path, and
// nothing after "--", where every word is a value of the command's own.
std::string bash_completion(const Command& root) {
    const std::vector<Node> nodes = nodes_of(root);
    const std::string name(root.name());
    std::string out = "# bash completion for " + name + ", generated from its grammar; do not edit.\n";
    out += "_" + name + "() {\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} cmdpath=" + name +
           " word i option given=' '\n";
    out += "    # bash splits \"--name=value\" at \"=\": the option is then a word further back.\n";
    out += "    if [[ $cur == = ]]; then\n        cur=''\n";
    out += "    elif [[ $prev == = ]]; then\n        prev=${COMP_WORDS[COMP_CWORD-2]}\n    fi\n";
    out += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    out += "        word=${COMP_WORDS[i]}\n";
    out += "        if [[ $word == -- ]]; then\n            COMPREPLY=()\n            return\n        fi\n";
    out += "        [[ $word == -* ]] && given+=\"${word%%=*} \"\n";
    out += "        case \"$cmdpath:$word\" in\n" + walk_arms(nodes, "; given=' '") + "        esac\n    done\n";
    out += "    case \"$cmdpath:$prev\" in\n";
    out += value_arms(nodes, true, "compopt -o default 2>/dev/null; COMPREPLY=(); return");
    out += value_arms(nodes, false, "COMPREPLY=(); return") + "    esac\n";
    out += "    local commands='' options=''\n";
    out += "    case $cmdpath in\n";
    for (const Node& node : nodes) {
        out += "        " + node.id + ") commands=" + single_quoted(joined(visible_commands(node), " ")) +
               "; options=" + single_quoted(joined(option_words(*node.command), " ")) + " ;;\n";
    }
    out += "    esac\n";
    out += "    COMPREPLY=()\n";
    out += "    if [[ $cur == -* ]]; then\n";
    out += "        for option in $options; do\n";
    out += "            [[ $option == \"$cur\"* && $given != *\" $option \"* ]] && COMPREPLY+=(\"$option\")\n";
    out += "        done\n";
    out += "    elif [[ -n $commands ]]; then\n";
    out += "        mapfile -t COMPREPLY < <(compgen -W \"$commands\" -- \"$cur\")\n";
    out += "    fi\n";
    out += "}\n";
    out += "complete -F _" + name + " " + name + "\n";
    return out;
}

std::string zsh_completion(const Command& root) {
    const std::vector<Node> nodes = nodes_of(root);
    const std::string name(root.name());
    std::string out = "#compdef " + name + "\n";
    out += "# zsh completion for " + name + ", generated from its grammar; do not edit.\n";
    out += "_" + name + "() {\n";
    out += "    local cmdpath=" + name + " word i entry cur=${words[CURRENT]}\n";
    out += "    local -a given commands options offered\n";
    out += "    for ((i = 2; i < CURRENT; i++)); do\n";
    out += "        word=${words[i]}\n";
    out += "        [[ $word == -- ]] && return 1\n";
    out += "        [[ $word == -* ]] && given+=(\"${word%%=*}\")\n";
    out += "        case \"$cmdpath:$word\" in\n" + walk_arms(nodes, "; given=()") + "        esac\n    done\n";
    out += "    # The value of \"--name=value\", then the word after an option that takes one.\n";
    out += "    if [[ $cur == --*=* ]]; then\n";
    out += "        case \"$cmdpath:${cur%%=*}\" in\n";
    out += value_arms(nodes, true, "compset -P '*='; _files; return") + "        esac\n";
    out += "        return 1\n    fi\n";
    out += "    case \"$cmdpath:${words[CURRENT-1]}\" in\n";
    out += value_arms(nodes, true, "_files; return") + value_arms(nodes, false, "return 1") + "    esac\n";
    out += "    case $cmdpath in\n";
    for (const Node& node : nodes) {
        std::string commands;
        for (const Command* child : offered_commands(node)) {
            commands += " " + described(child->name(), child->about_text());
        }
        std::string options;
        for (const Arg& arg : node.command->all_arguments()) {
            if (arg.kind == ArgKind::positional) {
                continue;
            }
            if (arg.short_name != '\0') {
                options += " " + described(std::string{'-', arg.short_name}, arg.help);
            }
            options += " " + described("--" + std::string(arg.long_name), arg.help);
        }
        out.append("        (").append(node.id).append(") commands=(").append(commands);
        out.append(" ); options=(").append(options).append(" ) ;;\n");
    }
    out += "    esac\n";
    out += "    if [[ $cur == -* ]]; then\n";
    out += "        for entry in $options; do\n";
    out += "            (( ${given[(Ie)${entry%%:*}]} )) || offered+=(\"$entry\")\n";
    out += "        done\n";
    out += "        _describe -t options option offered\n";
    out += "    elif (( ${#commands} )); then\n";
    out += "        _describe -t commands command commands\n";
    out += "    else\n";
    out += "        return 1\n";
    out += "    fi\n";
    out += "}\n";
    out += "_" + name + " \"$@\"\n";
    return out;
}

std::string fish_completion(const Command& root) {
    const std::vector<Node> nodes = nodes_of(root);
    const std::string name(root.name());
    const std::string path_function = "__" + name + "_path";
    std::string out = "# fish completion for " + name + ", generated from its grammar; do not edit.\n";
    out += "# The command path of the line; after \"--\" it names no command, so nothing is offered.\n";
    out += "function " + path_function + "\n";
    out += "    set -l cmdpath " + name + "\n";
    out += "    for word in (commandline -opc)[2..-1]\n";
    out += "        if test \"$word\" = --\n            echo $cmdpath--\n            return\n        end\n";
    out += "        switch \"$cmdpath:$word\"\n";
    for (const Step& step : steps_of(nodes)) {
        out += "            case " + fish_quoted(step.from + ":" + step.word) + "\n";
        out += "                set cmdpath " + step.to + "\n";
    }
    out += "        end\n    end\n    echo $cmdpath\nend\n\n";
    out += "complete -c " + name + " -e\n";
    out += "# Files only where a path belongs.\n";
    out += "complete -c " + name + " -f\n";
    for (const Node& node : nodes) {
        const std::string at = "test (" + path_function + ") = " + node.id;
        const std::string prefix = "complete -c " + name + " -n ";
        for (const Command* child : offered_commands(node)) {
            out += prefix + fish_quoted(at) + " -a " + fish_quoted(child->name()) + " -d " +
                   fish_quoted(child->about_text()) + "\n";
        }
        for (const Arg& arg : node.command->all_arguments()) {
            if (arg.kind == ArgKind::positional) {
                continue;
            }
            // An option already given is not offered again.
            std::string seen = "__fish_seen_argument -l " + std::string(arg.long_name);
            if (arg.short_name != '\0') {
                seen += " -s " + std::string(1, arg.short_name);
            }
            out.append(prefix).append(
                fish_quoted(at + "; and not " + seen));  // NOLINT(performance-inefficient-string-concatenation)
            if (arg.short_name != '\0') {
                out += " -s " + std::string(1, arg.short_name);
            }
            out += " -l " + std::string(arg.long_name);
            if (arg.kind == ArgKind::option) {
                out += arg.type == ValueType::path ? " -r -F" : " -x";
            }
            if (!arg.help.empty()) {
                out += " -d " + fish_quoted(arg.help);
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace argparse
