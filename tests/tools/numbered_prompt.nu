# A nushell configuration whose Nth prompt holds the Nth capital three times
# ("<AAA>", "<BBB>"), which type_pty.py waits for before typing a line.
$env.config.show_banner = false
$env.LINE_NO = -1
$env.config.hooks.pre_prompt = [{|| $env.LINE_NO = $env.LINE_NO + 1 }]
$env.PROMPT_COMMAND = {|| let c = ('ABCDEFGHIJKLMNOPQRSTUVWXYZ' | str substring $env.LINE_NO..$env.LINE_NO); $"<($c)($c)($c)>" }
$env.PROMPT_COMMAND_RIGHT = ""
$env.PROMPT_INDICATOR = ""
