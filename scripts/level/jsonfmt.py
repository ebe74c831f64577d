"""Writes asset JSON the way the level files are laid out: short leaves on one line, trees
indented by two spaces, numbers without a trailing ".0"."""
import json

LINE = 112  # characters a one-line value may take, indentation included


def _number(x):
    r = round(float(x), 4)
    return str(int(r)) if r == int(r) else repr(r)


def fmt(value, indent=0):
    pad = "  " * indent
    if isinstance(value, bool) or value is None or isinstance(value, str):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, (int, float)):
        return _number(value)
    if isinstance(value, list):
        flat = "[" + ", ".join(fmt(x) for x in value) + "]"
        if "\n" not in flat and len(flat) + len(pad) < LINE:
            return flat
        inner = ",\n".join("  " * (indent + 1) + fmt(x, indent + 1) for x in value)
        return "[\n" + inner + "\n" + pad + "]"
    if isinstance(value, dict):
        flat = "{" + ", ".join(json.dumps(k) + ": " + fmt(x) for k, x in value.items()) + "}"
        if "\n" not in flat and len(flat) + len(pad) < LINE and "children" not in value:
            return flat
        inner = ",\n".join("  " * (indent + 1) + json.dumps(k) + ": " + fmt(x, indent + 1)
                           for k, x in value.items())
        return "{\n" + inner + "\n" + pad + "}"
    raise TypeError("cannot write %r" % (value,))


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(fmt(value) + "\n")
