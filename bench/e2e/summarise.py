#!/usr/bin/env python3
"""Sums up the lines of several e2e_bench runs: the median and the worst of each figure, per step.

    summarise.py [--failed N] [--load FILE] RESULTS

Each line of RESULTS is "step=NAME key=value ..." (values in ms or MB, "-" for none). Times are
split by the answer the screen waited for: "answer" is from the request sent to its first byte
(the sandbox building it, and the way there), "transfer" from the first byte to the last,
"client" from the last byte to the screen drawn. The worst is the largest value over the runs.
"""
import argparse
import statistics


def number(text):
    return None if text in ('-', '') else float(text)


def derived(fields):
    """The figures of one step of one run, named as the table's columns."""
    def span(start, end):
        a, b = number(fields.get(start, '-')), number(fields.get(end, '-'))
        return None if a is None or b is None else b - a

    return {
        'drawn': number(fields.get('drawn_ms', '-')),
        'answer': span('sent_ms', 'first_byte_ms'),
        'transfer': span('first_byte_ms', 'last_byte_ms'),
        'client': span('last_byte_ms', 'drawn_ms'),
        'cpu': number(fields.get('cpu_ms', '-')),
        'client_cpu': number(fields.get('client_cpu_ms', '-')),
        'mb': number(fields.get('answer_mb', '-')),
        'logos': number(fields.get('logos_ms', '-')) if fields.get('logos', '0') != '0' else None,
        'before': number(fields.get('rss_before_mb', '-')),
        'peak': number(fields.get('peak_mb', '-')),
        'settled': number(fields.get('settled_mb', '-')),
        'sandbox': number(fields.get('sandbox_peak_mb', '-')),
    }


COLUMNS = [('drawn', 'click to drawn ms'), ('answer', 'request to 1st byte'), ('transfer', '1st to last byte'),
           ('client', 'last byte to drawn'), ('cpu', 'CPU click to drawn'),
           ('client_cpu', 'CPU last byte to drawn'), ('mb', 'answer MB'),
           ('logos', 'click to last logo ms'), ('before', 'RSS before MB'), ('peak', 'peak MB'),
           ('settled', 'settled MB')]


def cell(values, digits):
    values = [v for v in values if v is not None]
    if not values:
        return '-'
    median, worst = statistics.median(values), max(values)
    if len(values) == 1:
        return '%.*f' % (digits, median)
    return '%.*f (%.*f)' % (digits, median, digits, worst)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('results')
    parser.add_argument('--failed', type=int, default=0, help='runs that did not finish')
    parser.add_argument('--load', help='a file of lines on the machine load to repeat')
    args = parser.parse_args()

    steps, order = {}, []
    with open(args.results) as lines:
        for line in lines:
            fields = dict(part.split('=', 1) for part in line.split() if '=' in part)
            step = fields.get('step')
            if not step:
                continue
            if step not in steps:
                steps[step] = []
                order.append(step)
            steps[step].append(derived(fields))

    finished = len(steps.get('sandbox', []))
    print()
    print('%d run(s) finished, %d failed; median (worst) of each figure' % (finished, args.failed))
    if args.load:
        with open(args.load) as load:
            print('; '.join(line.strip() for line in load if line.strip()))
    print()
    print('| step | ' + ' | '.join(title for _, title in COLUMNS) + ' |')
    print('|---|' + '---|' * len(COLUMNS))
    for step in order:
        if step == 'sandbox':
            continue
        runs = steps[step]
        row = [cell([r[key] for r in runs], 1) for key, _ in COLUMNS]
        print('| %s | %s |' % (step, ' | '.join(row)))
    if 'sandbox' in steps:
        print()
        print('sandbox peak resident memory: %s MB' % cell([r['sandbox'] for r in steps['sandbox']], 1))


if __name__ == '__main__':
    main()
