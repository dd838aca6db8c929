#include "argparse/completion.hpp"

#include <string_view>
#include <vector>

namespace argparse {
namespace {

// One command of the grammar with the name its completion logic knows it by.
struct Node {
    const Command* command;
    std::string id;  // "yav", "yav_live", "yav_live_start"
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

void collect(const Command& command, const std::string& id, std::vector<Node>& nodes) {
    nodes.push_back(Node{&command, id});
    for (const Command& child : command.subcommands()) {
        collect(child, id_for(id, child.name()), nodes);
    }
}

std::vector<Node> nodes_of(const Command& root) {
    std::vector<Node> nodes;
    collect(root, std::string(root.name()), nodes);
    return nodes;
}

// "parent:word" -> child id, for every subcommand name and alias.
struct Step {
    std::string from;
    std::string word;
    std::string to;
};

std::vector<Step> steps_of(const std::vector<Node>& nodes) {
    std::vector<Step> steps;
    for (const Node& node : nodes) {
        for (const Command& child : node.command->subcommands()) {
            const std::string to = id_for(node.id, child.name());
            steps.push_back(Step{node.id, std::string(child.name()), to});
            if (!child.hidden_alias_name().empty()) {
                steps.push_back(Step{node.id, std::string(child.hidden_alias_name()), to});
            }
        }
    }
    return steps;
}

std::vector<std::string> visible_commands(const Command& command) {
    std::vector<std::string> names;
    for (const Command& child : command.subcommands()) {
        if (!child.is_hidden()) {
            names.emplace_back(child.name());
        }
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

// Options whose next word is their value, as "-m" and "--message".
std::vector<std::string> value_options(const Command& command) {
    std::vector<std::string> words;
    for (const Arg& arg : command.arguments()) {
        if (arg.kind == ArgKind::option) {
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
std::string walk_arms(const std::vector<Node>& nodes) {
    std::string out;
    for (const Step& step : steps_of(nodes)) {
        out += "            " + single_quoted(step.from + ":" + step.word) + ") cmdpath=" + step.to + " ;;\n";
    }
    return out;
}

// POSIX `case` arms for the word after an option that takes a value.
std::string value_arms(const std::vector<Node>& nodes, std::string_view action) {
    std::string out;
    for (const Node& node : nodes) {
        for (const std::string& option : value_options(*node.command)) {
            out.append("        ").append(single_quoted(node.id + ":" + option)).append(") ").append(action);
            out.append(" ;;\n");
        }
    }
    return out;
}

}  // namespace

std::string bash_completion(const Command& root) {
    const std::vector<Node> nodes = nodes_of(root);
    const std::string name(root.name());
    std::string out = "# bash completion for " + name + ", generated from its grammar; do not edit.\n";
    out += "_" + name + "() {\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} cmdpath=" + name + " word i\n";
    out += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    out += "        word=${COMP_WORDS[i]}\n";
    out += "        case \"$cmdpath:$word\" in\n" + walk_arms(nodes) + "        esac\n    done\n";
    out += "    case \"$cmdpath:$prev\" in\n";
    out += value_arms(nodes, "compopt -o default 2>/dev/null; COMPREPLY=(); return") + "    esac\n";
    out += "    local commands='' options=''\n";
    out += "    case $cmdpath in\n";
    for (const Node& node : nodes) {
        out += "        " + node.id + ") commands=" + single_quoted(joined(visible_commands(*node.command), " ")) +
               "; options=" + single_quoted(joined(option_words(*node.command), " ")) + " ;;\n";
    }
    out += "    esac\n";
    out += "    if [[ $cur == -* ]]; then\n";
    out += "        mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n";
    out += "    elif [[ -n $commands ]]; then\n";
    out += "        mapfile -t COMPREPLY < <(compgen -W \"$commands\" -- \"$cur\")\n";
    out += "    else\n";
    out += "        compopt -o default 2>/dev/null\n";
    out += "        COMPREPLY=()\n";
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
    out += "    local cmdpath=" + name + " word i\n";
    out += "    for ((i = 2; i < CURRENT; i++)); do\n";
    out += "        word=${words[i]}\n";
    out += "        case \"$cmdpath:$word\" in\n" + walk_arms(nodes) + "        esac\n    done\n";
    out += "    case \"$cmdpath:${words[CURRENT-1]}\" in\n" + value_arms(nodes, "_files; return") + "    esac\n";
    out += "    local -a commands options\n";
    out += "    case $cmdpath in\n";
    for (const Node& node : nodes) {
        std::string described;
        for (const Command& child : node.command->subcommands()) {
            if (!child.is_hidden()) {
                described += " " + single_quoted(std::string(child.name()) + ":" + std::string(child.about_text()));
            }
        }
        out += "        (" + node.id + ") commands=(" + described + " ); options=(" +
               joined(option_words(*node.command), " ") + ") ;;\n";
    }
    out += "    esac\n";
    out += "    if [[ ${words[CURRENT]} == -* ]]; then\n";
    out += "        compadd -- $options\n";
    out += "    elif (( ${#commands} )); then\n";
    out += "        _describe -t commands command commands\n";
    out += "    else\n";
    out += "        _files\n";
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
    out += "function " + path_function + "\n";
    out += "    set -l cmdpath " + name + "\n";
    out += "    for word in (commandline -opc)[2..-1]\n";
    out += "        switch \"$cmdpath:$word\"\n";
    for (const Step& step : steps_of(nodes)) {
        out += "            case " + fish_quoted(step.from + ":" + step.word) + "\n";
        out += "                set cmdpath " + step.to + "\n";
    }
    out += "        end\n    end\n    echo $cmdpath\nend\n\n";
    out += "complete -c " + name + " -e\n";
    for (const Node& node : nodes) {
        std::string prefix = "complete -c " + name + " -n ";
        prefix += fish_quoted("test (" + path_function + ") = " + node.id);
        for (const Command& child : node.command->subcommands()) {
            if (!child.is_hidden()) {
                out += prefix + " -f -a " + fish_quoted(child.name()) + " -d " + fish_quoted(child.about_text()) + "\n";
            }
        }
        for (const Arg& arg : node.command->all_arguments()) {
            if (arg.kind == ArgKind::positional) {
                continue;
            }
            out += prefix;
            if (arg.short_name != '\0') {
                out += " -s " + std::string(1, arg.short_name);
            }
            out += " -l " + std::string(arg.long_name);
            if (arg.kind == ArgKind::option) {
                out += " -r";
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
