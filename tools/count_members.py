#!/usr/bin/env python3
"""Counts the member functions declared in each class body of the headers
below the given folders (default tape/): constructors, destructors, operators
and overrides included; data members, nested types and friends not. Prints
the classes with 20 or more.
Usage: tools/count_members.py [folder ...]"""
import re, sys, pathlib

def strip_comments(s):
    s = re.sub(r'//[^\n]*', '', s)
    s = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    s = re.sub(r'"(\\.|[^"\\])*"', '""', s)
    s = re.sub(r"'(\\.|[^'\\])'", "' '", s)
    return s

def match_brace(s, i):
    depth = 0
    while i < len(s):
        if s[i] == '{': depth += 1
        elif s[i] == '}':
            depth -= 1
            if depth == 0: return i
        i += 1
    return len(s)

def drop_templates(t):
    out, depth = [], 0
    for ch in t:
        if ch == '<': depth += 1; continue
        if ch == '>' and depth: depth -= 1; continue
        if depth == 0: out.append(ch)
    return ''.join(out)

def is_function(stmt):
    t = re.sub(r'^\s*(public|private|protected)\s*:', ' ', stmt.strip())
    t = re.sub(r'\b(public|private|protected)\s*:(?!:)', ' ', t).strip()
    if not t or t.startswith(('friend', 'using', 'typedef', 'static_assert', 'enum', 'struct', 'class')):
        return False
    t = t.replace('operator<=>', 'operatorcmp').replace('operator<', 'operatorlt').replace('operator>', 'operatorgt')
    t = drop_templates(t)
    p = t.find('(')
    if p < 0: return False
    eq = re.search(r'(?<![=!<>])=(?!=)', t)
    if eq and eq.start() < p and 'operator' not in t[:p]:
        return False
    return True

def count_body(body):
    n, stmt, i = 0, '', 0
    while i < len(body):
        ch = body[i]
        if ch == '{':
            j = match_brace(body, i)
            if is_function(stmt):
                n += 1; stmt = ''
            i = j + 1; continue
        if ch == ';':
            if is_function(stmt): n += 1
            stmt = ''; i += 1; continue
        if ch == ':' and re.search(r'\b(public|private|protected)\s*$', stmt):
            stmt = ''; i += 1; continue
        stmt += ch; i += 1
    return n

def classes(text):
    text = strip_comments(text)
    for m in re.finditer(r'\b(class|struct)\s+(\w+)\s*(final\s*)?(:[^;{]*)?\{', text):
        start = m.end() - 1
        end = match_brace(text, start)
        # nested classes are counted on their own, and skipped inside their owner by count_body
        yield m.group(2), count_body(text[start + 1:end])

res = []
for root in sys.argv[1:] or ['tape']:
    for h in sorted(pathlib.Path(root).rglob('*.h')):
        for name, n in classes(h.read_text()):
            res.append((n, name, str(h)))
for n, name, h in sorted(res, reverse=True):
    if n >= 20: print(f'{n:4d}  {name:28s} {h}')
