#!/usr/bin/env python3
"""Checks the client's include structure (app/) against the rules in docs/architecture.md:

- every include of a client header is folder-qualified from app/ ("toolkit/navigator.h");
- each layer includes only the layers beneath it (core; models on core; toolkit on core; platform
  on toolkit and core; the feature folders on all of those, and the destination table);
- no include cycles among modules (a module is a .h/.cpp pair);
- feature folders stack one way: no two folders include each other, directly or round about;
- colours and text sizes come from the theme (app/toolkit/theme.*): no "#rrggbb", no QColor built
  from numbers, no named colour, no pixel size written anywhere else; and every colour and size
  of the theme is a name its style sheets know ("@text"; the colours are listed once, with their
  light and dark values, in toolkit/theme_colours.def, for the code and the style sheets alike);
- the application has one style sheet, set by toolkit/app_style.cpp: no widget gets one of its own.

Prints what it finds and exits 1 when anything breaks a rule. Usage: check-architecture.py [app-dir]
"""
import os
import re
import sys

LAYERS = {
    'core': {'core'},
    'models': {'core', 'models'},
    'toolkit': {'core', 'toolkit'},
    'platform': {'core', 'toolkit', 'platform'},
}
FEATURES = ['shell', 'intro', 'accounts', 'billers', 'calendar', 'payments', 'history', 'help', 'reminders', 'settings']
ROOT_FOR_FEATURES = {'destinations'}  # the only root module a feature may include
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# What only the theme may write, and what to write instead.
THEME_FILES = {'toolkit/theme.h', 'toolkit/theme.cpp'}
STYLE_SHEET_FILE = 'toolkit/app_style.cpp'
STYLE_SHEET_SET = re.compile(r'\bsetStyleSheet\s*\(')
THEME_RULES = [
    (re.compile(r'#(?:[0-9a-fA-F]{8}|[0-9a-fA-F]{6})\b'), 'a colour written as "#rrggbb"'),
    (re.compile(r'\brgba?\(\s*\d'), 'a colour written as rgb()/rgba()'),
    (re.compile(r'\bQColor(?:\s+\w+)?\s*[({]\s*\d|\bQColor::from(?:Rgb|Hsv|Hsl)|\bqRgba?\('), 'a QColor built from numbers'),
    (re.compile(r'\bQt::(?:white|black|gray|darkGray|lightGray|red|green|blue|cyan|magenta|yellow|dark(?:Red|Green|Blue|Cyan|Magenta|Yellow))\b'),
     'a Qt named colour'),
    (re.compile(r'\b(?:color|background(?:-color)?|border(?:-\w+)?)\s*:[^;}"]*\b(?:white|black|red|green|blue|gr[ae]y)\b'),
     'a named colour in a style sheet'),
    (re.compile(r'font-size\s*:\s*\d+\s*px'), 'a pixel size in a style sheet'),
    (re.compile(r'\b(?:pixelFont|setPixelSize)\(\s*\d'), 'a pixel size as a bare number'),
]


def modules(app):
    found = {}
    for folder, _, names in os.walk(app):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.join(folder, name)
                module = os.path.splitext(os.path.relpath(path, app))[0]
                found.setdefault(module, []).append(path)
    return found


def folder_of(module):
    return module.split('/')[0] if '/' in module else ''


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'app')
    mods = modules(app)
    bare = {os.path.basename(m): m for m in mods}
    problems = []
    edges = {m: set() for m in mods}
    for module, paths in mods.items():
        for path in paths:
            for target in INCLUDE.findall(open(path, encoding='utf-8').read()):
                if target.endswith('.moc') or target.startswith('ui_'):
                    continue
                stem = os.path.splitext(target)[0]
                if stem in mods:
                    if stem != module:
                        edges[module].add(stem)
                elif '/' not in target and stem in bare:
                    problems.append(f'{path}: "{target}" is not folder-qualified (use "{bare[stem]}.h")')
    for module, targets in edges.items():
        folder = folder_of(module)
        for target in targets:
            allowed = LAYERS.get(folder)
            to = folder_of(target)
            if allowed is not None and to not in allowed:
                problems.append(f'{module} ({folder}) includes {target}: {folder} may include only {sorted(allowed)}')
            elif folder in FEATURES and to == '' and target not in ROOT_FOR_FEATURES:
                problems.append(f'{module} includes {target}: a screen may include only the destination table at the root')
    problems += [f'include cycle among: {", ".join(c)}' for c in cycles(edges)]
    folder_edges = {f: set() for f in FEATURES}
    for module, targets in edges.items():
        for target in targets:
            a, b = folder_of(module), folder_of(target)
            if a in FEATURES and b in FEATURES and a != b:
                folder_edges[a].add(b)
    problems += [f'feature folders include each other: {", ".join(c)}' for c in cycles(folder_edges)]
    problems += theme_problems(app, mods)
    problems += theme_table_problems(app)
    for problem in problems:
        print(problem)
    print(f'{len(mods)} modules checked: ' + ('no problems' if not problems else f'{len(problems)} problems'))
    return 1 if problems else 0


def theme_problems(app, mods):
    """Colours and sizes written outside the theme, one line each, with where they go instead."""
    found = []
    for module, paths in sorted(mods.items()):
        for path in paths:
            relative = os.path.relpath(path, app).replace(os.sep, '/')
            for number, line in enumerate(open(path, encoding='utf-8'), 1):
                if relative != STYLE_SHEET_FILE and STYLE_SHEET_SET.search(line):
                    found.append(f'{path}:{number}: a style sheet of its own: give the widget an object name or a '
                                 f'look (setLook, app_style.h) and its rule in toolkit/style_sheet.cpp')
                if relative in THEME_FILES:
                    continue
                for pattern, what in THEME_RULES:
                    if pattern.search(line):
                        found.append(f'{path}:{number}: {what}: take it from the theme (Theme::name(), Colour::name, TextSize::name, '
                                     f'"@name" in a style sheet; app/toolkit/theme.h)')
    return found


def theme_table_problems(app):
    """The theme's colours and sizes that themed() would not know in a style sheet."""
    header = os.path.join(app, 'toolkit', 'theme.h')
    source = os.path.join(app, 'toolkit', 'theme.cpp')
    if not os.path.exists(header) or not os.path.exists(source):
        return []
    sizes = open(header, encoding='utf-8').read().split('namespace TextSize', 1)[-1]
    names = re.findall(r'inline constexpr int (\w+)', sizes)
    listed = set(re.findall(r'TEXT_SIZE\((\w+)\)', open(source, encoding='utf-8').read()))
    return [f'{source}: {name} is missing from the names themed() knows' for name in names if name not in listed]


def cycles(graph):
    """The strongly connected components with more than one member (Tarjan), each as a path."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


if __name__ == '__main__':
    sys.exit(main())
