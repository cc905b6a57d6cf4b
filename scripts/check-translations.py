#!/usr/bin/env python3
"""Checks the client's translation files against its sources (docs/translations.md).

Runs lupdate over the sources, with the options the build's update_translations target uses, into
a scratch copy of each committed .ts file (only the plural texts for the file in the sources' own
language, English), and fails when:

- the committed file is not current: a text of the sources is missing from it, or it still holds
  a text the sources no longer have (run `cmake --build build --target update_translations`);
- a text has no translation (empty, or marked unfinished), or a plural text lacks one of the
  language's forms;
- a translation lost, gained or changed a place marker (%1, %L1, %n, %Ln: the same markers, as
  many times each, in any order the language needs), or the blanks at either end of the source
  (texts that are joined to others).

Usage: check-translations.py LUPDATE SOURCES_LIST "LUPDATE OPTIONS" TS_FILE...
Prints each problem as context / source: what is wrong, and exits 1 when there is any.
"""
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER_CHARS = '0123456789'


def markers(text):
    """The place markers of `text`: %1 to %99, %L1, %n and %Ln, counted."""
    found = collections.Counter()
    i = 0
    while i < len(text):
        if text[i] != '%':
            i += 1
            continue
        j = i + 1
        if j < len(text) and text[j] == 'L':
            j += 1
        if j < len(text) and text[j] == 'n':
            found[text[i:j + 1]] += 1
            i = j + 1
            continue
        k = j
        while k < len(text) and k - j < 2 and text[k] in MARKER_CHARS:
            k += 1
        if k > j:
            found[text[i:k]] += 1
        i = max(k, i + 1)
    return found


def ends(text):
    """The blanks `text` starts and ends with."""
    return (text[:len(text) - len(text.lstrip())], text[len(text.rstrip()):])


def messages(path):
    """Every message of a .ts file as ((context, source, comment), element), in file order."""
    found = []
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name') or ''
        for message in context.iter('message'):
            key = (name, message.findtext('source') or '', message.findtext('comment') or '')
            found.append((key, message))
    return found


def translations_of(message):
    """The translated texts of a message (one, or one per plural form), and its state."""
    translation = message.find('translation')
    if translation is None:
        return [], 'unfinished'
    forms = translation.findall('numerusform')
    texts = [form.text or '' for form in forms] if message.get('numerus') == 'yes' else [translation.text or '']
    return texts, translation.get('type') or 'finished'


def describe(key):
    context, source, comment = key
    return '%s / "%s"%s' % (context, source, ' (%s)' % comment if comment else '')


def check(ts_path, fresh_path):
    problems = []
    committed = messages(ts_path)
    fresh = messages(fresh_path)
    gone = ('vanished', 'obsolete')
    committed_keys = {key for key, message in committed if translations_of(message)[1] not in gone}
    fresh_messages = {key: message for key, message in fresh if translations_of(message)[1] not in gone}
    fresh_keys = set(fresh_messages)
    for key in sorted(fresh_keys - committed_keys):
        problems.append('%s: in the sources but not in the file (run update_translations, then translate it)'
                        % describe(key))
    for key in sorted(committed_keys - fresh_keys):
        problems.append('%s: no longer in the sources (run update_translations)' % describe(key))

    for key, message in committed:
        texts, state = translations_of(message)
        if state in gone:
            problems.append('%s: marked %s (run update_translations)' % (describe(key), state))
            continue
        if state == 'unfinished' or not texts or any(not text.strip() for text in texts):
            problems.append('%s: no translation' % describe(key))
            continue
        source = key[1]
        if message.get('numerus') == 'yes' and key in fresh_messages:
            # lupdate gives a new plural text as many forms as the file's language has.
            forms = len(fresh_messages[key].find('translation').findall('numerusform'))
            if len(texts) != forms:
                problems.append('%s: %d plural forms, the language has %d' % (describe(key), len(texts), forms))
        for text in texts:
            if markers(text) != markers(source):
                problems.append('%s: the translation "%s" has the place markers %s, the source %s'
                                % (describe(key), text, sorted(markers(text).elements()),
                                   sorted(markers(source).elements())))
            if ends(text) != ends(source):
                problems.append('%s: the translation "%s" does not start and end with the blanks of the source'
                                % (describe(key), text))
    return problems


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    lupdate, sources_list, options = sys.argv[1], sys.argv[2], sys.argv[3].split(';')
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for ts_path in sys.argv[4:]:
            fresh = os.path.join(scratch, os.path.basename(ts_path))
            shutil.copyfile(ts_path, fresh)
            # A file in the sources' own language holds only the plural forms of the counted texts.
            root = ET.parse(ts_path).getroot()
            language, source_language = root.get('language') or '', root.get('sourcelanguage') or 'en'
            plurals_only = ['-pluralonly'] if language.split('_')[0] == source_language.split('_')[0] else []
            run = subprocess.run([lupdate, *options, *plurals_only, '@' + sources_list, '-ts', fresh],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                problems.append('%s: lupdate failed:\n%s' % (ts_path, run.stdout))
                continue
            problems += ['%s: %s' % (os.path.basename(ts_path), p) for p in check(ts_path, fresh)]
    for problem in problems:
        print(problem)
    if problems:
        print('%d problem(s). The file is app/translations/; docs/translations.md says how to refresh it.'
              % len(problems))
        return 1
    print('translations ok: %s' % ', '.join(os.path.basename(p) for p in sys.argv[4:]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
