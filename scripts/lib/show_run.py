"""Prints what tw-run saw of one launcher run, for people."""
import sys


def records(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, *items = line.rstrip("\n").split("\t")
            fields = dict(item.split("=", 1) for item in items)
            for key, value in fields.items():
                fields[key] = (value.replace("\\\\", "\0").replace("\\t", "\t")
                               .replace("\\r", "\r").replace("\\n", "\n").replace("\0", "\\"))
            yield kind, fields


def main(path):
    seen = list(records(path))
    launcher = next(f for k, f in seen if k == "launcher")
    start = int(launcher["created"])
    ms = lambda ticks: (int(ticks) - start) / 10000
    for kind, f in seen:
        if kind == "box":
            print(f'message box "{f["caption"]}": {f["text"]}')
    programs = sorted((f for k, f in seen if k == "program"), key=lambda f: int(f["created"]))
    for f in programs:
        end = ("still running" if f.get("running") == "1" else
               f'ended at {ms(f["logged_end"]):.0f} ms' if f.get("logged_end") else
               f'stopped at {ms(f["exit_time"]):.0f} ms (exit code {f.get("exit")})')
        print(f'started {f["name"]} at {ms(f["created"]):.0f} ms, {end}')
        print(f'    command line: {f["cmdline"]}')
        print(f'    working folder: {f["cwd"]}')
    print(f'launcher (pid {launcher["pid"]}) exited with code {launcher["exit"]} at {ms(launcher["exit_time"]):.0f} ms')


main(sys.argv[1])
