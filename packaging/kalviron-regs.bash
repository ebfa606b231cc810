# SPDX-License-Identifier: MIT
# bash completion of kalviron-regs: its commands, each command's options, after set the names of
# the fields and registers and the values they take, and file names.

# The current word as typed, blanks alone splitting words (bash also splits at = and :).
_kalviron_regs_word() {
    local line=${COMP_LINE:0:COMP_POINT}
    [[ $line == *[[:blank:]] ]] && return
    printf '%s' "${line##*[[:blank:]]}"
}

# Offers the words of $1 that start with $2, less the part of $2 that bash took as an earlier
# word (up to its last = or :).
_kalviron_regs_offer() {
    local cur=$2 word done=${2%"${2##*[=:]}"}
    for word in $1; do
        [[ ${word^^} == "${cur^^}"* ]] && COMPREPLY+=("${word#"$done"}")
    done
}

_kalviron_regs() {
    COMPREPLY=()
    local cur words=() i command=
    cur=$(_kalviron_regs_word)
    read -ra words <<<"${COMP_LINE:0:COMP_POINT}"
    [[ -n $cur ]] && unset 'words[${#words[@]}-1]'
    (( ${#words[@]} > 1 )) && command=${words[1]}
    if [[ -z $command ]]; then
        compopt +o default 2>/dev/null
        _kalviron_regs_offer "show diff save set apply map explain check --help --version" "$cur"
        return
    fi
    if [[ ${words[-1]} == --wait ]]; then
        compopt +o default 2>/dev/null  # a number of seconds
        return
    fi
    local options="--wait --"
    case $command in
        show) options+=" --json --processor" ;;
        diff | map) options+=" --json" ;;
        save) options+=" --force" ;;
        set | apply) options+=" --dry-run" ;;
    esac
    if [[ $cur == -* ]]; then
        compopt +o default 2>/dev/null
        _kalviron_regs_offer "$options" "$cur"
        return
    fi
    if [[ $command == set ]]; then
        local bits="NC0 NC1 A20M KEN FLUSH BARB CO SUSPEND RPL" regions="NCR1 NCR2 NCR3 NCR4"
        local registers="CCR0 CCR1 C0 C1 C5 C6 C8 C9 CB CC CE CF" name=${cur%%=*}
        if [[ $cur == *=* ]]; then
            local values=
            if [[ " $bits " == *" ${name^^} "* ]]; then
                values="$name=0 $name=1"
            elif [[ " $regions " == *" ${name^^} "* && $cur == *:* ]]; then
                local size
                for size in 4K 8K 16K 32K 64K 128K 256K 512K 1M 2M 4M 8M 16M 32M 4G disabled; do
                    values+=" ${cur%:*}:$size"
                done
            elif [[ " $regions " == *" ${name^^} "* ]]; then
                values="$name=disabled"
            fi
            compopt +o default 2>/dev/null  # a value is no file name
            _kalviron_regs_offer "$values" "$cur"
            return
        fi
        local names= word
        for word in $bits $regions $registers; do names+=" $word="; done
        _kalviron_regs_offer "$names" "$cur"
        if (( ${#COMPREPLY[@]} > 0 )); then
            # The names go on with their value: no blank after them. The files beside them.
            compopt -o nospace 2>/dev/null
            local file files=0
            while IFS= read -r file; do COMPREPLY+=("$file") files=1; done < <(compgen -f -- "$cur")
            # Only with files offered: a field name alone would be quoted as one (KEN\=).
            (( files )) && compopt -o filenames 2>/dev/null
            return 0
        fi
    fi
    # A file name: readline's own completion (-o default) takes it, quoted blanks and all.
    return 0
}

complete -o default -F _kalviron_regs kalviron-regs
