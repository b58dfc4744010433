#!/usr/bin/env python3
"""Lists the functions that the program's sources define and nothing uses, read from the text,
and fails when there is one: scripts/unused-names.py [root]

The object scan (unused-functions.py) sees what no object file names; this one sees what the
compiler may keep: inline members, functions used only from functions nothing uses (a pair
that only call each other), and virtual hooks that nothing overrides. A function is used when
its name occurs, other than where it is declared or defined, in the tests or in the body of a
function that is used; functions of one name count as one. Constructors, destructors and
operators are left out, and so are Qt's virtual functions that the widgets override, which Qt
calls."""
import os
import re
import subprocess
import sys

# Called by the runtime, not by the program's code.
ENTRY_POINTS = {"main", "LLVMFuzzerTestOneInput"}
# Qt's virtual functions the widgets and models override; Qt calls them.
QT_OVERRIDES = {
    "accept", "changeEvent", "closeEvent", "data", "event", "eventFilter", "focusInEvent",
    "focusNextPrevChild", "focusOutEvent", "headerData", "hidePopup", "keyPressEvent",
    "leaveEvent", "mouseDoubleClickEvent", "mouseMoveEvent", "mousePressEvent",
    "mouseReleaseEvent", "paintEvent", "paintSection", "reject", "resizeEvent",
    "scrollContentsBy", "sectionSizeFromContents", "showEvent", "sizeHint", "stepBy",
    "stepEnabled", "wheelEvent", "columnCount", "rowCount", "flags", "setData", "paint",
}
KEYWORDS = {
    "if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
    "static_assert", "noexcept", "throw", "new", "delete", "operator", "case", "else", "do",
    "co_return", "co_await", "co_yield", "typeid", "alignas", "requires", "explicit",
    "static_cast", "dynamic_cast", "const_cast", "reinterpret_cast", "defined", "not", "and",
    "or",
}
# Words that may stand between a function's parameter list and its body.
QUALIFIERS = {"const", "noexcept", "override", "final", "volatile", "mutable"}
PROGRAM_FOLDERS = ("app", "assessment", "bench", "commands", "document", "fuzz", "gui", "input",
                   "model", "platform", "report", "view")

IDENTIFIER = re.compile(r"~?[A-Za-z_]\w*")
CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'
                        r"'(?:\\.|[^'\\\n])*'|^[ \t]*#[^\n]*", re.S | re.M)


def blanked(text):
    """The text with comments, literals and preprocessor lines turned to spaces, lines kept."""
    return CODE_NOISE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def closing(text, at, open_char, close_char):
    """The index just past the bracket that closes the one at `at`, or -1."""
    depth = 0
    for k in range(at, len(text)):
        if text[k] == open_char:
            depth += 1
        elif text[k] == close_char:
            depth -= 1
            if depth == 0:
                return k + 1
    return -1


def word_before(text, start):
    """The token before a (possibly qualified) name that starts at `start`."""
    k = start
    while True:
        j = k
        while j > 0 and text[j - 1].isspace():
            j -= 1
        if text[max(j - 2, 0):j] != "::":
            break
        j -= 2
        while j > 0 and text[j - 1].isspace():
            j -= 1
        m = re.search(r"[A-Za-z_]\w*(<[^<>;{}]*>)?$", text[max(j - 200, 0):j])
        if not m:
            return "::"
        k = j - len(m.group(0))
    j = k
    while j > 0 and text[j - 1].isspace():
        j -= 1
    if j >= 2 and text[j - 2:j] in ("->", "&&", "||"):
        return text[j - 2:j]
    if j == 0:
        return ""
    if text[j - 1].isalnum() or text[j - 1] == "_":
        return re.search(r"\w+$", text[:j]).group(0)
    return text[j - 1]


def introduces_name(text, start):
    """Whether the name at `start` is being declared: a type, a reference or a pointer before it."""
    before = word_before(text, start)
    if before in ("&", "*"):
        j = text.rfind(before, 0, start)
        prev = text[:j].rstrip()[-1:]
        return prev.isalnum() or prev in "_>"
    return (before[:1].isalnum() or before[:1] == "_" or before == ">") and before not in KEYWORDS


def body_after(text, close):
    """(start, end) of the body that follows a parameter list ending at `close`, or None."""
    k = close
    while k < len(text):
        if text[k].isspace():
            k += 1
            continue
        if text[k] == "{":
            end = closing(text, k, "{", "}")
            return (k, end) if end > 0 else None
        m = IDENTIFIER.match(text, k)
        if m and m.group(0) in QUALIFIERS:
            k = m.end()
            if m.group(0) == "noexcept" and text[k:k + 1] == "(":
                k = closing(text, k, "(", ")")
            continue
        if text.startswith("->", k):
            end = text.find("{", k)
            stop = min(x for x in (text.find(";", k), end, len(text)) if x >= 0)
            if stop != end:
                return None
            k = end
            continue
        return None


class Source:
    def __init__(self, path, text, program):
        self.path = path
        self.text = blanked(text)
        self.program = program
        self.definitions = []  # (name, body start, body end, line)
        self.declared = set()  # positions of names being declared or defined
        self.virtual = {}  # name -> line
        self.overrides = set()
        self.read()

    def line_of(self, at):
        return self.text.count("\n", 0, at) + 1

    def read(self):
        text = self.text
        for m in IDENTIFIER.finditer(text):
            name = m.group(0)
            k = m.end()
            while k < len(text) and text[k].isspace():
                k += 1
            if k >= len(text) or text[k] != "(" or name in KEYWORDS:
                continue
            if not introduces_name(text, m.start()) or name.startswith("~"):
                continue
            close = closing(text, k, "(", ")")
            if close < 0:
                continue
            self.declared.add(m.start())
            tail = text[close:close + 200].split("{")[0].split(";")[0]
            statement = text[text.rfind(";", 0, m.start()) + 1:m.start()]
            statement = statement[max(statement.rfind("{"), statement.rfind("}"),
                                      statement.rfind(":")) + 1:]
            if re.search(r"\bvirtual\b", statement):
                self.virtual.setdefault(name, self.line_of(m.start()))
            if re.search(r"\b(override|final)\b", tail):
                self.overrides.add(name)
            body = body_after(text, close)
            if body:
                self.definitions.append((name, body[0], body[1], self.line_of(m.start())))

    def uses(self):
        """(name, the innermost function defined here whose body holds the use, or None)."""
        spans = sorted(self.definitions, key=lambda d: d[1])
        for m in IDENTIFIER.finditer(self.text):
            if m.start() in self.declared or m.group(0).startswith("~"):
                continue
            holder = None
            for name, start, end, _ in spans:
                if start > m.start():
                    break
                if m.start() < end:
                    holder = name
            yield m.group(0), holder


def sources(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"], check=True,
                           capture_output=True, text=True).stdout.split()
    for path in files:
        top = path.split("/")[0]
        if top in PROGRAM_FOLDERS or top == "tests":
            with open(os.path.join(root, path), encoding="utf-8") as f:
                yield Source(path, f.read(), top != "tests")


def main(root):
    all_sources = list(sources(root))
    classes = set()
    for source in all_sources:
        classes.update(re.findall(r"\b(?:class|struct)\s+(\w+)", source.text))
    # The names each function's body uses; None for the tests and outside any body.
    uses = {}
    for source in all_sources:
        for name, holder in source.uses():
            uses.setdefault(holder if source.program else None, set()).add(name)
    used = set(QT_OVERRIDES)
    reached = [None, *QT_OVERRIDES]
    while reached:
        for name in uses.get(reached.pop(), set()) - used:
            used.add(name)
            reached.append(name)
    # A hook only a test overrides is still one the program does not need.
    overridden = set().union(*(s.overrides for s in all_sources if s.program))
    problems = set()
    for source in (s for s in all_sources if s.program):
        for name, _, _, line in source.definitions:
            if name in ENTRY_POINTS or name in classes or name in QT_OVERRIDES:
                continue
            if name not in used:
                problems.add(f"{source.path}:{line}: {name} is defined but nothing uses it")
        for name, line in source.virtual.items():
            if name not in overridden:
                problems.add(f"{source.path}:{line}: {name} is virtual but nothing overrides it")
    for problem in sorted(problems):
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else
                  os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))))
